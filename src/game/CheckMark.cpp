#include "game/CheckMark.h"

#include "board/BoardView.h"

namespace {
constexpr float SQUARE = 180;
// Above the last-move marks, below the pieces (drawn at 1).
constexpr int Z_ORDER = 0;
} // namespace

void CheckMark::show(board::BoardView& view, const GameRecord& record) {
    stage::Sprite* picture = view.picture();
    if (!picture) return;
    if (!mark_ || mark_->getParent() != picture) {
        if (mark_) mark_->removeFromParent();
        mark_ = stage::DrawNode::create(2);
        mark_->setName(NODE_NAME);
        mark_->setVisible(false);
        picture->addChild(mark_, Z_ORDER);
    }
    mark_->clear();
    const std::optional<chess::Square> king = record.checkedKing();
    if (!king) {
        mark_->setVisible(false);
        return;
    }
    const stage::Vec2 c = view.centre(*king);
    const float h = SQUARE / 2;
    mark_->drawSolidRect({c.x - h, c.y - h}, {c.x + h, c.y + h}, {0.85f, 0.1f, 0.08f, 0.45f});
    // A brighter heart, so the square glows rather than merely turning red.
    mark_->drawDot(c, 0.42f * SQUARE, {1.0f, 0.25f, 0.15f, 0.35f});
    mark_->drawDot(c, 0.25f * SQUARE, {1.0f, 0.45f, 0.3f, 0.3f});
    mark_->setVisible(true);
}
