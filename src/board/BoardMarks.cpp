#include "board/BoardView.h"

#include "look/Look.h"
#include "stage/Actions.h"
#include "stage/Animation.h"
#include "stage/Label.h"
#include "stage/Sequence.h"

#include <algorithm>

namespace board {

namespace {

constexpr stage::Color4F LAST_MOVE{0, 1, 0, 0.3f};
constexpr stage::Color4F CHOSEN{1, 0.8f, 0.1f, 0.45f};
// A dark dot in a light ring: one of the two stands out on either square colour.
constexpr stage::Color4F TARGET_DOT{0, 0, 0, 0.6f};
constexpr stage::Color4F TARGET_RING{1, 1, 1, 1};
constexpr float TARGET_DOT_RADIUS = 24;
constexpr float TARGET_RING_RADIUS = 32;
constexpr stage::Color4F CURSOR_LIGHT{1, 1, 1, 1};
constexpr stage::Color4F CURSOR_DARK{0.05f, 0.2f, 0.75f, 1};
constexpr float CURSOR_LINE = 12;
// A ring sits a little low in its square, around the piece's foot.
constexpr float RING_DROP = 10;
constexpr const char* RING_NAME = "TARGET_RING";
constexpr const char* TAKEN_NAME = "LOST_PIECE";
constexpr const char* TAKEN_PLATE_NAME = "TAKEN_PLATE";
constexpr const char* CHECK_EFFECT = "king_fx_5_";
constexpr int CHECK_FRAMES = 12;
constexpr float CHECK_FRAME_SECONDS = 0.08f;
// The taken pieces are drawn at half size, one kind overlapping, a wider gap before the next.
constexpr float TAKEN_SCALE = 0.5f;
constexpr float TOP_ROW_GAP = 50;
constexpr float BOTTOM_ROW_DEPTH = 120;
// Black pieces stand on a light plate, the background being as dark as they are.
constexpr stage::Color4F TAKEN_PLATE{1, 0.957f, 0.863f, 0.6f};
constexpr float TAKEN_PLATE_MARGIN = 8;

} // namespace

void BoardView::fill(stage::DrawNode& marks, chess::Square square, const stage::Color4F& colour) {
    const stage::Vec2 c = centre(square);
    const stage::Vec2 half(SQUARE / 2, SQUARE / 2);
    marks.drawSolidRect(c - half, c + half, colour);
}

void BoardView::markLastMove(std::optional<chess::Move> move) {
    lastMove_->clear();
    if (!move) return;
    fill(*lastMove_, move->from(), LAST_MOVE);
    fill(*lastMove_, move->to(), LAST_MOVE);
}

void BoardView::markChosen(std::optional<chess::Square> square) {
    chosen_->clear();
    if (square) fill(*chosen_, *square, CHOSEN);
}

void drawCursorRing(stage::DrawNode& marks, stage::Vec2 c) {
    // A dark ring inside a light one, seen on either colour of square and on any piece.
    const float outer = BoardView::SQUARE / 2, inner = outer - CURSOR_LINE;
    for (auto [half, colour] : {std::pair{outer, CURSOR_LIGHT}, std::pair{inner, CURSOR_DARK}}) {
        const stage::Vec2 h(half, half), t(half - CURSOR_LINE, half - CURSOR_LINE);
        marks.drawSolidRect(c - h, {c.x + half, c.y - t.y}, colour);
        marks.drawSolidRect({c.x - half, c.y + t.y}, c + h, colour);
        marks.drawSolidRect({c.x - half, c.y - t.y}, {c.x - t.x, c.y + t.y}, colour);
        marks.drawSolidRect({c.x + t.x, c.y - t.y}, {c.x + half, c.y + t.y}, colour);
    }
}

void BoardView::markCursor(std::optional<chess::Square> square) {
    cursor_ = square;
    cursorMark_->clear();
    if (square) drawCursorRing(*cursorMark_, centre(*square));
}

void BoardView::markTargets(const std::vector<chess::Square>& targets) {
    dots_->clear();
    for (auto& ring : rings_)
        ring->removeFromParent();
    rings_.clear();
    targets_ = targets;
    for (chess::Square square : targets) {
        const stage::Vec2 c = centre(square);
        if (placement_[square] == chess::Piece::None) {
            dots_->drawDot(c, TARGET_RING_RADIUS, TARGET_RING);
            dots_->drawDot(c, TARGET_DOT_RADIUS, TARGET_DOT);
            continue;
        }
        auto ring = stage::Sprite::create("current_mark.png");
        ring->setName(RING_NAME);
        ring->setPosition(c.x, c.y - RING_DROP);
        picture_->addChild(ring, TARGET_Z);
        rings_.push_back(ring);
    }
}

void BoardView::flashCheck(const chess::Position& position) {
    if (!position.inCheck()) return;
    stage::Sprite* king = pieceOn(position.kingSquare(position.sideToMove()));
    if (!king) return;
    auto* cache = stage::AnimationCache::getInstance();
    if (!cache->getAnimation(CHECK_EFFECT)) {
        std::vector<std::string> frames;
        for (int i = 0; i < CHECK_FRAMES; ++i)
            frames.push_back(CHECK_EFFECT + std::to_string(i) + ".png");
        cache->addAnimation(stage::Animation::createWithFiles(frames, CHECK_FRAME_SECONDS, 1),
                            CHECK_EFFECT);
    }
    auto glow = stage::Sprite::create(std::string(CHECK_EFFECT) + "0.png");
    glow->setPosition(king->getContentSize().width / 2, king->getContentSize().height / 2);
    king->addChild(glow);
    glow->runAction(stage::Sequence::create(
        stage::Animate::create(cache->getAnimation(CHECK_EFFECT)), stage::RemoveSelf::create()));
}

void BoardView::hideTaken() {
    picture_->removeChildrenByName(TAKEN_NAME);
    picture_->removeChildrenByName(TAKEN_PLATE_NAME);
}

void BoardView::showTaken(const std::vector<chess::Piece>& takenByWhite,
                          const std::vector<chess::Piece>& takenByBlack, int whiteLead) {
    hideTaken();
    drawTakenRow(blackAtBottom_ ? takenByWhite : takenByBlack,
                 blackAtBottom_ ? whiteLead : -whiteLead, true);
    drawTakenRow(blackAtBottom_ ? takenByBlack : takenByWhite,
                 blackAtBottom_ ? -whiteLead : whiteLead, false);
}

void BoardView::addTakenPlate(const std::vector<chess::Piece>& taken, float left, float right,
                              float bottom) {
    const bool dark = std::any_of(taken.begin(), taken.end(), [](chess::Piece p) {
        return chess::colorOf(p) == chess::Color::Black;
    });
    if (!dark) return;
    const float height =
        TAKEN_SCALE *
        stage::Sprite::create(pieceImage(taken.front(), skin_.pieces))->getContentSize().height;
    auto plate = stage::DrawNode::create();
    plate->setName(TAKEN_PLATE_NAME);
    plate->drawSolidRect({left - TAKEN_PLATE_MARGIN, bottom - TAKEN_PLATE_MARGIN},
                         {right + TAKEN_PLATE_MARGIN, bottom + height + TAKEN_PLATE_MARGIN},
                         TAKEN_PLATE);
    picture_->addChild(plate, -1);
}

void BoardView::drawTakenRow(const std::vector<chess::Piece>& taken, int lead, bool topRow) {
    float x = topRow ? SIDE : 0;
    const float y = topRow ? SIDE + TOP_ROW_GAP : -BOTTOM_ROW_DEPTH;
    const stage::Vec2 anchor = topRow ? stage::Vec2{1, 0} : stage::Vec2{0, 0};
    const float direction = topRow ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        auto picture = stage::Sprite::create(pieceImage(taken[i], skin_.pieces));
        picture->setScale(TAKEN_SCALE);
        picture->setAnchorPoint(anchor);
        picture->setPosition(x, y);
        picture->setName(TAKEN_NAME);
        const float width = picture->getContentSize().width;
        picture_->addChild(picture);
        const bool lastOfKind = i + 1 == taken.size() || taken[i + 1] != taken[i];
        x += direction * width * TAKEN_SCALE * (lastOfKind ? 1.25f : 0.8f);
    }
    addTakenPlate(taken, topRow ? x : 0, topRow ? SIDE : x, y);
    if (lead <= 0) return;
    auto label = stage::Label::createWithTTF("+" + std::to_string(lead), look::FONT, 60);
    label->setAnchorPoint(anchor);
    label->setPosition(x, y);
    label->setName(TAKEN_NAME);
    picture_->addChild(label);
}

} // namespace board
