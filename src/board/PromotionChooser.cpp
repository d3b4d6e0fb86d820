#include "board/PromotionChooser.h"

#include "look/Look.h"
#include "stage/Button.h"
#include "stage/Label.h"

namespace board {

namespace {

constexpr float WIDTH = BoardView::SQUARE;
constexpr float HEIGHT = 846;
constexpr float CLOSE_HEIGHT = 126;
// Over everything else on the board.
constexpr int Z_ORDER = 9999;

bool isRelease(stage::TouchEventType type) {
    return type == stage::TouchEventType::ENDED || type == stage::TouchEventType::CANCELED;
}

} // namespace

void PromotionChooser::open(chess::Square square, chess::Color colour,
                            std::function<void(chess::PieceType)> chosen) {
    close();
    chosen_ = std::move(chosen);
    const stage::Vec2 at = view_.standing(square);
    const bool upperHalf = view_.centre(square).y > BoardView::SIDE / 2;
    panel_ = stage::LayerColor::create({255, 255, 255, 255}, WIDTH, HEIGHT);
    panel_->setName(NODE_NAME);
    // From a square in the upper half the column hangs down, from one in the lower half it rises.
    panel_->setPosition(at.x - WIDTH / 2, upperHalf ? at.y + 160 - HEIGHT : at.y - 20);
    static constexpr chess::PieceType KINDS[] = {chess::PieceType::Queen, chess::PieceType::Rook,
                                                 chess::PieceType::Knight,
                                                 chess::PieceType::Bishop};
    for (int i = 0; i < 4; ++i) {
        const std::string file = pieceImage(chess::makePiece(colour, KINDS[i]), view_.skin());
        auto choice = stage::Button::create(file, file);
        choice->setAnchorPoint({0.5f, 0.5f});
        choice->setPosition(WIDTH / 2, HEIGHT - WIDTH / 2 - WIDTH * i);
        choice->setPressedActionEnabled(true);
        choice->setSwallowTouches(true);
        const chess::PieceType kind = KINDS[i];
        choice->addTouchEventListener([this, kind](stage::Widget*, stage::TouchEventType type) {
            if (isRelease(type)) pick(kind);
        });
        panel_->addChild(choice);
    }
    auto closer = stage::Button::create("empty_btn.png");
    const stage::Size size = closer->getContentSize();
    if (size.width > 0 && size.height > 0)
        closer->setScale(WIDTH / size.width, CLOSE_HEIGHT / size.height);
    closer->setAnchorPoint({0.5f, 1.0f});
    closer->setPosition(WIDTH / 2, CLOSE_HEIGHT);
    closer->setSwallowTouches(true);
    closer->addTouchEventListener([this](stage::Widget*, stage::TouchEventType type) {
        if (isRelease(type)) pick(chess::PieceType::None);
    });
    panel_->addChild(closer);
    auto cross = stage::Label::createWithTTF("X", look::FONT, 70);
    cross->setTextColor({128, 128, 128, 255});
    cross->setAnchorPoint({0.5f, 0.5f});
    cross->setPosition(WIDTH / 2, CLOSE_HEIGHT / 2);
    panel_->addChild(cross);
    view_.picture()->addChild(panel_, Z_ORDER);
}

void PromotionChooser::close() {
    if (panel_) panel_->removeFromParent();
    panel_ = nullptr;
}

void PromotionChooser::pick(chess::PieceType kind) {
    // The handler may open another chooser or destroy this one's owner.
    auto chosen = std::move(chosen_);
    close();
    if (chosen) chosen(kind);
}

} // namespace board
