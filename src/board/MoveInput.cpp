#include "board/MoveInput.h"

#include "chess/MoveGen.h"
#include "stage/Actions.h"

#include <cmath>

namespace board {

namespace {

// A finger that moves less than this has tapped, not dragged.
constexpr float DEAD_ZONE = 40;
constexpr float FAR_DRAG = 150;
// A dragged piece rides above the finger: a little for a short nudge straight up, else clear
// of it.
constexpr float NUDGE_LIFT = 10;
constexpr float CLEAR_LIFT = 100;
// Over the pieces and coordinates, under the promotion chooser.
constexpr int PAD_Z = 5000;
constexpr float DRAGGED_GLOBAL_Z = 10000;

} // namespace

MoveInput::MoveInput(BoardView& view) : view_(view), chooser_(view) {
    pad_ = stage::makeRef<stage::Widget>();
    pad_->setAnchorPoint({0, 0});
    pad_->setContentSize({BoardView::SIDE, BoardView::SIDE});
    pad_->setTouchEnabled(true);
    pad_->addTouchEventListener(
        [this](stage::Widget* pad, stage::TouchEventType type) { onTouch(pad, type); });
    view_.picture()->addChild(pad_, PAD_Z);
    KeyboardMoves::Hooks hooks;
    hooks.position = [this]() -> const chess::Position& { return position_; };
    hooks.accepting = [this] { return enabled_ && !view_.isSliding(); };
    hooks.make = [this](chess::Move m) {
        if (enabled_ && legal_.contains(m)) make(m);
    };
    hooks.pick = [this](chess::Square square) { pickSquare(square); };
    hooks.cancel = [this] {
        if (closePromotion()) return true;
        if (!chosen_) return false;
        unchoose();
        return true;
    };
    keyboard_ = std::make_unique<KeyboardMoves>(view_, *pad_, std::move(hooks));
}

MoveInput::~MoveInput() {
    pad_->addTouchEventListener(nullptr);
    pad_->setKeyHandler(nullptr);
    pad_->setTextHandler(nullptr);
    pad_->setFocusHandler(nullptr);
    pad_->removeFromParent();
}

void MoveInput::enable(const chess::Position& position, std::function<void(chess::Move)> onMove) {
    if (!(position == position_)) keyboard_->reset();
    unchoose();
    chooser_.close();
    position_ = position;
    legal_ = chess::legalMoves(position);
    onMove_ = std::move(onMove);
    enabled_ = true;
}

void MoveInput::disable() {
    unchoose();
    chooser_.close();
    enabled_ = false;
    onMove_ = nullptr;
    legal_.clear();
}

bool MoveInput::closePromotion() {
    if (!chooser_.isOpen()) return false;
    chooser_.close();
    return true;
}

std::vector<chess::Square> MoveInput::targetsOf(chess::Square from) const {
    std::vector<chess::Square> out;
    for (chess::Move m : legal_)
        // The four promotions of a pawn share one target; the chooser picks.
        if (m.from() == from && (out.empty() || out.back() != m.to())) out.push_back(m.to());
    return out;
}

stage::Vec2 MoveInput::inPicture(stage::Vec2 world) const {
    return view_.picture()->convertToNodeSpace(world);
}

void MoveInput::onTouch(stage::Widget* pad, stage::TouchEventType type) {
    switch (type) {
    case stage::TouchEventType::BEGAN:
        began(pad->getTouchBeganPosition());
        break;
    case stage::TouchEventType::MOVED:
        moved(pad->getTouchMovePosition());
        break;
    case stage::TouchEventType::ENDED:
    case stage::TouchEventType::CANCELED:
        released(pad->getTouchEndPosition());
        break;
    }
}

void MoveInput::began(stage::Vec2 world) {
    pressed_.reset();
    pressedTarget_.reset();
    dragging_ = farDrag_ = false;
    chooser_.close();
    const std::optional<chess::Square> square = view_.squareAt(inPicture(world));
    if (!enabled_ || !square || view_.isSliding()) return;
    if (chosen_ && square != chosen_) {
        const std::vector<chess::Square> targets = targetsOf(*chosen_);
        if (std::find(targets.begin(), targets.end(), *square) != targets.end()) {
            pressedTarget_ = square;
            return;
        }
    }
    const chess::Piece piece = position_.pieceOn(*square);
    if (piece == chess::Piece::None || chess::colorOf(piece) != position_.sideToMove()) return;
    choose(*square);
    pressed_ = square;
    startWorld_ = world;
    pieceStart_ = view_.pieceOn(*square) ? view_.pieceOn(*square)->getPosition() : stage::Vec2{};
}

void MoveInput::moved(stage::Vec2 world) {
    stage::Sprite* piece = pressed_ ? view_.pieceOn(*pressed_) : nullptr;
    if (!piece) return;
    const float dx = world.x - startWorld_.x, dy = world.y - startWorld_.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < DEAD_ZONE && !dragging_) return;
    if (d > FAR_DRAG) farDrag_ = true;
    const bool nudge = dy > 0 && dy < FAR_DRAG && std::fabs(dx) < 100 && !farDrag_;
    if (!dragging_) {
        dragging_ = true;
        piece->setGlobalZOrder(DRAGGED_GLOBAL_Z);
    }
    // Worked out on the screen and placed through the picture's transform, so a scaled or
    // turned board follows the finger too.
    const stage::Vec2 start = view_.picture()->convertToWorldSpace(pieceStart_);
    piece->setPosition(inPicture({start.x + dx, start.y + dy + (nudge ? NUDGE_LIFT : CLEAR_LIFT)}));
}

void MoveInput::released(stage::Vec2 world) {
    if (pressedTarget_) {
        const chess::Square target = *pressedTarget_;
        pressedTarget_.reset();
        moveTo(target);
        return;
    }
    if (!pressed_ || !dragging_) return;
    const chess::Square from = *pressed_;
    pressed_.reset();
    dragging_ = false;
    stage::Sprite* piece = view_.pieceOn(from);
    if (!piece) return;
    piece->setGlobalZOrder(0);
    const std::optional<chess::Square> drop = view_.squareAt(inPicture(world));
    const std::vector<chess::Square> targets = targetsOf(from);
    const bool onTarget = drop && std::find(targets.begin(), targets.end(), *drop) != targets.end();
    const bool promotes = onTarget &&
                          chess::typeOf(position_.pieceOn(from)) == chess::PieceType::Pawn &&
                          (chess::rankOf(*drop) == 0 || chess::rankOf(*drop) == 7);
    if (onTarget && !promotes) {
        moveTo(*drop);
        return;
    }
    // Let go off its targets it goes home and stays chosen; a promotion's chooser opens over
    // the pawn's own square.
    piece->stopAllActions();
    if (promotes)
        piece->setPosition(view_.standing(from));
    else
        piece->runAction(stage::MoveTo::create(DRAG_RETURN_TIME, view_.standing(from)));
    if (promotes) moveTo(*drop);
}

void MoveInput::pickSquare(chess::Square square) {
    if (!enabled_ || view_.isSliding()) return;
    if (chosen_ && square != chosen_) {
        const std::vector<chess::Square> targets = targetsOf(*chosen_);
        if (std::find(targets.begin(), targets.end(), square) != targets.end()) {
            moveTo(square);
            return;
        }
    }
    const chess::Piece piece = position_.pieceOn(square);
    if (piece == chess::Piece::None || chess::colorOf(piece) != position_.sideToMove() ||
        square == chosen_) {
        unchoose();
        return;
    }
    choose(square);
}

void MoveInput::choose(chess::Square square) {
    chosen_ = square;
    view_.markChosen(square);
    view_.markTargets(targetsOf(square));
}

void MoveInput::unchoose() {
    chosen_.reset();
    pressed_.reset();
    pressedTarget_.reset();
    dragging_ = false;
    view_.markChosen(std::nullopt);
    view_.markTargets({});
}

void MoveInput::moveTo(chess::Square target) {
    if (!enabled_ || !chosen_ || view_.isSliding()) return;
    const chess::Square from = *chosen_;
    std::optional<chess::Move> plain;
    bool promotion = false;
    for (chess::Move m : legal_) {
        if (m.from() != from || m.to() != target) continue;
        if (m.kind() == chess::Move::PROMOTION)
            promotion = true;
        else
            plain = m;
    }
    if (plain) {
        make(*plain);
        return;
    }
    if (!promotion) return;
    // On the square the pawn goes to, as a capture's target is on another file.
    chooser_.open(target, position_.sideToMove(), [this, from, target](chess::PieceType kind) {
        if (kind == chess::PieceType::None || !enabled_) return;
        for (chess::Move m : legal_)
            if (m.from() == from && m.to() == target && m.promotion() == kind) {
                make(m);
                return;
            }
    });
}

void MoveInput::make(chess::Move move) {
    auto onMove = onMove_;
    unchoose();
    // The owner usually disables or enables this input again from here.
    if (onMove) onMove(move);
}

} // namespace board
