/*
 * Draws a chess board as one picture with everything on it as children, and animates moves.
 * `placement_` and `pieces_` say what stands on each square; they change as soon as a move starts,
 * while the sprites catch up by sliding. Moves wait in `queue_`: `play` starts the front one if
 * nothing is running, `start` sets its slides going, and the last slide to arrive calls `finish`,
 * which runs the move's callback and starts the next. Showing a whole placement drops the queue
 * and rebuilds the sprites.
 */
#include "board/BoardView.h"

#include "look/Look.h"
#include "stage/Actions.h"
#include "stage/Label.h"
#include "stage/Sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace board {

namespace {

// A slide as long as the board is high takes half a second.
constexpr float SLIDE_SECONDS_PER_SIDE = 0.5f;

} // namespace

// The table is indexed by `chess::index` of the piece's type, so its order must follow that
// numbering.
std::string pieceImage(chess::Piece piece, int skin) {
    static constexpr const char* KINDS[] = {"",      "pawn_",  "knight_", "bishop_",
                                            "rook_", "queen_", "king_"};
    const char* colour = chess::colorOf(piece) == chess::Color::White ? "white_" : "black_";
    return std::string(KINDS[chess::index(chess::typeOf(piece))]) + colour + std::to_string(skin) +
           ".png";
}

BoardView::BoardView(Skin skin) : skin_(skin) {
    picture_ = stage::Sprite::create(boardImage(skin));
    lastMove_ = stage::DrawNode::create(2);
    chosen_ = stage::DrawNode::create(2);
    dots_ = stage::DrawNode::create(2);
    cursorMark_ = stage::DrawNode::create(2);
    picture_->addChild(lastMove_, MARK_Z);
    picture_->addChild(cursorMark_, CURSOR_Z);
    picture_->addChild(chosen_, MARK_Z);
    picture_->addChild(dots_, DOT_Z);
    addCoordinates();
}

BoardView::~BoardView() {
    // The picture may outlive the view in the tree for a moment; nothing may call back.
    for (auto& piece : pieces_)
        if (piece) piece->stopAllActions();
}

void BoardView::setBlackAtBottom(bool blackAtBottom) {
    if (blackAtBottom == blackAtBottom_) return;
    blackAtBottom_ = blackAtBottom;
    addCoordinates();
    markCursor(cursor_);
    // `showPlacement` clears `placement_` square by square while it reads its argument, so handing
    // it `placement_` itself would leave an empty board.
    const std::array<chess::Piece, 64> placement = placement_;
    showPlacement(placement);
}

void BoardView::setShownScale(float scale) {
    const float most = COORDINATE_MOST * SQUARE;
    // The limit is 0.4 * 180 = 72 units. At scale 0.75 the size is 48 / 0.75 = 64; at 0.5 it would
    // be 96, so no coordinates are shown. A size up to half a unit over the limit still passes and
    // is clamped to 72 below.
    coordinatesShown_ = scale > 0 && COORDINATE_SIZE / scale <= most + 0.5f;
    coordinateSize_ = std::clamp(scale > 0 ? COORDINATE_SIZE / scale : most, COORDINATE_SIZE, most);
    addCoordinates();
}

void BoardView::addCoordinates() {
    for (auto& label : coordinates_)
        label->removeFromParent();
    coordinates_.clear();
    if (!coordinatesShown_) return;
    const BoardTheme& theme = boardTheme(skin_.board);
    for (int i = 0; i < 8; ++i) {
        // a1 and h8 are dark, a8 and h1 light, whichever side is at the bottom.
        const stage::Color3B c = i % 2 == 0 ? theme.onDark : theme.onLight;
        const stage::Color4B colour{c.r, c.g, c.b, 255};
        const std::string file(1, static_cast<char>(blackAtBottom_ ? 'h' - i : 'a' + i));
        const std::string rank(1, static_cast<char>(blackAtBottom_ ? '8' - i : '1' + i));
        auto fileLabel = stage::Label::createWithTTF(file, look::FONT, coordinateSize_);
        fileLabel->setAnchorPoint({1, 0});
        fileLabel->setPosition(i * SQUARE + 175, 10);
        fileLabel->setTextColor(colour);
        auto rankLabel = stage::Label::createWithTTF(rank, look::FONT, coordinateSize_);
        rankLabel->setAnchorPoint({0, 1});
        rankLabel->setPosition(10, i * SQUARE + 175);
        rankLabel->setTextColor(colour);
        for (auto& label : {fileLabel, rankLabel}) {
            picture_->addChild(label, COORDINATE_Z);
            coordinates_.push_back(label);
        }
    }
}

// With White at the bottom e4 is column 4, row 3, so (810, 630); with Black there it is column 3,
// row 4, so (630, 810).
stage::Vec2 BoardView::centre(chess::Square square) const {
    int column = chess::fileOf(square), row = chess::rankOf(square);
    if (blackAtBottom_) {
        column = 7 - column;
        row = 7 - row;
    }
    return {(column + 0.5f) * SQUARE, (row + 0.5f) * SQUARE};
}

stage::Vec2 BoardView::standing(chess::Square square) const {
    const stage::Vec2 c = centre(square);
    return {c.x, c.y - SQUARE / 2 + PIECE_LIFT};
}

std::optional<chess::Square> BoardView::squareAt(stage::Vec2 inPicture) const {
    // Rounding down matters left of the board: x = -10 gives column -1, which is refused, where a
    // plain cast would give column 0.
    const int column = static_cast<int>(std::floor(inPicture.x / SQUARE));
    const int row = static_cast<int>(std::floor(inPicture.y / SQUARE));
    if (column < 0 || column > 7 || row < 0 || row > 7) return std::nullopt;
    return blackAtBottom_ ? chess::makeSquare(7 - column, 7 - row) : chess::makeSquare(column, row);
}

stage::Vec2 BoardView::centreInWorld(chess::Square square) const {
    return picture_->convertToWorldSpace(centre(square));
}

stage::Sprite* BoardView::pieceOn(chess::Square square) const {
    return pieces_[square].get();
}

stage::RefPtr<stage::Sprite> BoardView::makePiece(chess::Piece piece, chess::Square square) {
    auto sprite = stage::Sprite::create(pieceImage(piece, skin_.pieces));
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setPosition(standing(square));
    picture_->addChild(sprite, PIECE_Z);
    return sprite;
}

// The actions must stop first: the callback of a slide cut short would still count down
// `slidesLeft_` and could call `finish` for a move no longer in the queue.
void BoardView::removePiece(chess::Square square) {
    if (pieces_[square]) {
        pieces_[square]->stopAllActions();
        pieces_[square]->removeFromParent();
    }
    pieces_[square] = nullptr;
    placement_[square] = chess::Piece::None;
}

void BoardView::show(const chess::Position& position) {
    std::array<chess::Piece, 64> placement{};
    for (int s = 0; s < 64; ++s)
        placement[s] = position.pieceOn(static_cast<chess::Square>(s));
    showPlacement(placement);
}

void BoardView::showPlacement(const std::array<chess::Piece, 64>& placement) {
    // The callbacks of dropped moves, and those in `afterSlides_`, are not run. `taken_` is
    // removed by itself because it has already left `pieces_`, so the loop below would miss it.
    queue_.clear();
    running_ = false;
    slidesLeft_ = 0;
    afterSlides_.clear();
    if (taken_) taken_->removeFromParent();
    taken_ = nullptr;
    for (int s = 0; s < 64; ++s) {
        const auto square = static_cast<chess::Square>(s);
        removePiece(square);
        if (placement[s] == chess::Piece::None) continue;
        placement_[s] = placement[s];
        pieces_[s] = makePiece(placement[s], square);
    }
}

void BoardView::play(const chess::Transition& transition, std::function<void()> landed) {
    queue_.push_back({transition, std::move(landed)});
    if (running_) return;
    running_ = true;
    start(queue_.front());
}

void BoardView::start(const Pending& pending) {
    const chess::Transition& t = pending.transition;
    // Who is where counts as made at once: the next move is worked out from it.
    std::array<stage::RefPtr<stage::Sprite>, 2> moving;
    // This loop empties the starting squares before the next one sets a piece down, so one
    // castling piece cannot wipe out the other. A square without a sprite gets one made from the
    // slide's own piece.
    for (std::size_t i = 0; i < t.slides.size(); ++i) {
        const chess::Square from = t.slides[i].from;
        moving[i] = pieces_[from] ? pieces_[from] : makePiece(t.slides[i].piece, from);
        pieces_[from] = nullptr;
        placement_[from] = chess::Piece::None;
    }
    taken_ = nullptr;
    if (t.isCapture() && !t.backwards) {
        // The taken sprite is kept here before `pieces_[s.to]` is overwritten, so that `finish`
        // can still remove it from the picture. Its square may differ from the mover's target:
        // exd6 en passant takes on d5.
        taken_ = pieces_[t.capturedOn];
        pieces_[t.capturedOn] = nullptr;
        placement_[t.capturedOn] = chess::Piece::None;
    }
    if (t.backwards && t.promotion != chess::Piece::None)
        moving[0]->setTexture(pieceImage(t.landed(), skin_.pieces));
    // Slides of one move may end at different times: castling long, the king's two squares take
    // 0.125 seconds and the rook's three 0.1875. The count makes the later arrival call `finish`.
    slidesLeft_ = static_cast<int>(t.slides.size());
    for (std::size_t i = 0; i < t.slides.size(); ++i) {
        const chess::Transition::Slide& s = t.slides[i];
        pieces_[s.to] = moving[i];
        placement_[s.to] = i == 0 ? t.landed() : s.piece;
        const bool first = i == 0;
        stage::Sprite* sprite = moving[i].get();
        slide(sprite, s.to, [this, sprite, first, t] {
            if (first && !t.backwards && t.promotion != chess::Piece::None)
                sprite->setTexture(pieceImage(t.promotion, skin_.pieces));
            if (--slidesLeft_ == 0) finish();
        });
    }
    // Taken back, the taken piece is on its square again before the slide begins.
    if (t.isCapture() && t.backwards) {
        // This has to follow the emptying of the starting squares: taking back exd5 slides the
        // pawn from d5 to e4 and puts the taken piece on d5.
        placement_[t.capturedOn] = t.captured;
        pieces_[t.capturedOn] = makePiece(t.captured, t.capturedOn);
    }
}

void BoardView::slide(stage::Sprite* sprite, chess::Square to, std::function<void()> arrived) {
    const stage::Vec2 target = standing(to);
    const float dx = target.x - sprite->getPositionX(), dy = target.y - sprite->getPositionY();
    // The speed is the same for short and long moves: one square takes 180 / 1440 * 0.5 = 0.0625
    // seconds.
    const float seconds = std::sqrt(dx * dx + dy * dy) / SIDE * SLIDE_SECONDS_PER_SIDE;
    sprite->stopAllActions();
    sprite->setLocalZOrder(SLIDING_Z);
    sprite->runAction(stage::Sequence::create(stage::MoveTo::create(seconds, target),
                                              stage::CallFunc::create([sprite, arrived] {
                                                  sprite->setLocalZOrder(PIECE_Z);
                                                  arrived();
                                              })));
}

void BoardView::afterSlides(std::function<void()> then) {
    if (!running_) {
        then();
        return;
    }
    afterSlides_.push_back(std::move(then));
}

void BoardView::finish() {
    if (taken_) taken_->removeFromParent();
    taken_ = nullptr;
    // Moved out first, because `pop_front` destroys the entry that holds it. As `running_` is
    // false by the time it runs, a `play` from inside it starts the front of the queue, and the
    // check after it then does not start that move twice.
    std::function<void()> landed = std::move(queue_.front().landed);
    queue_.pop_front();
    running_ = false;
    // The owner may play or show another position from here.
    if (landed) landed();
    if (!running_ && !queue_.empty()) {
        running_ = true;
        start(queue_.front());
    }
    if (running_) return;
    // The list is taken out before it is walked, so a callback may play a move and call
    // `afterSlides` again without changing the list under the loop.
    for (auto& then : std::exchange(afterSlides_, {}))
        then();
}

} // namespace board
