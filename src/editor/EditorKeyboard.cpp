#include "editor/EditorKeyboard.h"

#include "board/BoardView.h"

#include <string_view>

namespace {

constexpr std::string_view LETTERS = "RNBQKPrnbqkp"; // in UNIQUE_PIECE_TYPE order

stage::Vec2 centreOf(EditorSquare square) {
    return {(square.file + 0.5f) * EDITOR_SQUARE_SIZE, (square.rank + 0.5f) * EDITOR_SQUARE_SIZE};
}

} // namespace

std::optional<UNIQUE_PIECE_TYPE> pieceOfLetter(char letter) {
    const std::size_t at = LETTERS.find(letter);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<UNIQUE_PIECE_TYPE>(at);
}

EditorKeyboard::EditorKeyboard(stage::Node& parent, stage::Vec2 origin, int z, Place place)
    : place_(std::move(place)) {
    pad_ = stage::makeRef<stage::Widget>();
    pad_->setAnchorPoint({0, 0});
    pad_->setPosition(origin);
    pad_->setContentSize({8 * EDITOR_SQUARE_SIZE, 8 * EDITOR_SQUARE_SIZE});
    pad_->setTouchEnabled(true);
    // Touches go on to the pieces under it.
    pad_->setSwallowTouches(false);
    pad_->addTouchEventListener([](stage::Widget*, stage::TouchEventType) {});
    pad_->setFocusable(true);
    pad_->setKeyHandler([this](const stage::KeyPress& k) { return key(k); });
    pad_->setTextHandler([this](const std::string& t) { return text(t); });
    pad_->setFocusHandler([this](bool on) {
        showCursor(on ? std::optional(cursor_.value_or(EditorSquare{4, 3})) : std::nullopt);
    });
    mark_ = stage::DrawNode::create(2);
    mark_->setPosition(origin);
    parent.addChild(mark_, z);
    parent.addChild(pad_, z);
}

EditorKeyboard::~EditorKeyboard() {
    pad_->setKeyHandler(nullptr);
    pad_->setTextHandler(nullptr);
    pad_->setFocusHandler(nullptr);
    pad_->removeFromParent();
    mark_->removeFromParent();
}

void EditorKeyboard::showCursor(std::optional<EditorSquare> square) {
    mark_->clear();
    if (!square) return;
    cursor_ = square;
    board::drawCursorRing(*mark_, centreOf(*square));
}

bool EditorKeyboard::key(const stage::KeyPress& k) {
    using stage::KeyCode;
    EditorSquare at = cursor_.value_or(EditorSquare{4, 3});
    switch (k.code) {
    case KeyCode::UP:
        at.rank = std::min(at.rank + 1, 7);
        break;
    case KeyCode::DOWN:
        at.rank = std::max(at.rank - 1, 0);
        break;
    case KeyCode::LEFT:
        at.file = std::max(at.file - 1, 0);
        break;
    case KeyCode::RIGHT:
        at.file = std::min(at.file + 1, 7);
        break;
    case KeyCode::DELETE:
    case KeyCode::BACKSPACE:
    case KeyCode::SPACE:
        if (place_) place_(std::nullopt, at);
        return true;
    default:
        return false;
    }
    showCursor(at);
    return true;
}

bool EditorKeyboard::text(const std::string& typed) {
    const EditorSquare at = cursor_.value_or(EditorSquare{4, 3});
    bool used = false;
    for (char c : typed) {
        if (c == 'x' || c == '-') {
            if (place_) place_(std::nullopt, at);
            used = true;
        } else if (auto piece = pieceOfLetter(c)) {
            if (place_) place_(piece, at);
            used = true;
        }
    }
    if (used) showCursor(at);
    return used;
}
