#include "game/ClockCues.h"

#include "look/Look.h"
#include "user/UserModel.h"

namespace {
constexpr float THINKING_FONT_SIZE = 44;
constexpr float PADDING = 14;
const stage::Color4B RUNNING_TIME{255, 214, 110, 255};
const stage::Color4B IDLE_TIME{255, 255, 255, 255};
// The last seconds: white on red, as a running clock's warning; an idle one in red.
const stage::Color4B LOW_RUNNING_TIME{255, 255, 255, 255};
const stage::Color4B LOW_TIME{255, 110, 90, 255};
const stage::Color4F LOW_GLOW{0.85f, 0.12f, 0.08f, 0.75f};
const stage::Color4F LOW_GLOW_EDGE{1.0f, 0.35f, 0.3f, 0.95f};
const stage::Color4F GLOW{0.95f, 0.72f, 0.25f, 0.28f};
const stage::Color4F GLOW_EDGE{1.0f, 0.84f, 0.45f, 0.9f};
} // namespace

void ClockCues::attach(stage::Node& layer, stage::Sprite& whiteQueen, stage::Label& whiteTime,
                       stage::Sprite& blackQueen, stage::Label& blackTime) {
    whiteQueen_ = &whiteQueen;
    blackQueen_ = &blackQueen;
    whiteTime_ = &whiteTime;
    blackTime_ = &blackTime;
    highlight_ = stage::DrawNode::create(4);
    highlight_->setName(HIGHLIGHT_NAME);
    layer.addChild(highlight_, -1);
    thinking_ = stage::Label::createWithTTF(UserModel::getInstance()->getText("Thinking…"),
                                            look::FONT, THINKING_FONT_SIZE);
    thinking_->setName(THINKING_NAME);
    thinking_->setTextColor(RUNNING_TIME);
    thinking_->setAnchorPoint({0.5f, 1});
    thinking_->setVisible(false);
    layer.addChild(thinking_);
    firstShow_ = true;
}

stage::Rect ClockCues::clockRect(stage::Sprite& queen, stage::Label& time) const {
    // Both in the clocks' layer: the queen is its child, the time the queen's.
    const stage::Rect q = queen.getBoundingBox();
    const stage::Rect t = time.getBoundingBox();
    const float left = std::min(q.getMinX(), q.getMinX() + t.getMinX() * queen.getScaleX());
    const float right = std::max(q.getMaxX(), q.getMinX() + t.getMaxX() * queen.getScaleX());
    const float bottom = q.getMinY() + t.getMinY() * queen.getScaleY();
    return {left - PADDING, bottom - PADDING, right - left + 2 * PADDING,
            q.getMaxY() - bottom + 2 * PADDING};
}

void ClockCues::colourTime(stage::Label& time, bool running, bool low) {
    if (low)
        time.setTextColor(running ? LOW_RUNNING_TIME : LOW_TIME);
    else
        time.setTextColor(running ? RUNNING_TIME : IDLE_TIME);
    time.setOpacity(running || low ? 255 : 170);
}

void ClockCues::markClock(stage::Sprite& queen, stage::Label& time, bool running, bool low) {
    colourTime(time, running, low);
    if (!running) return;
    const stage::Rect r = clockRect(queen, time);
    highlight_->drawSolidRect(r.origin, {r.getMaxX(), r.getMaxY()}, low ? LOW_GLOW : GLOW);
    highlight_->drawRect(r.origin, {r.getMaxX(), r.getMaxY()}, low ? LOW_GLOW_EDGE : GLOW_EDGE);
}

void ClockCues::redraw() {
    highlight_->clear();
    markClock(*whiteQueen_, *whiteTime_, shownRunning_ == true, whiteLow_);
    markClock(*blackQueen_, *blackTime_, shownRunning_ == false, blackLow_);
}

void ClockCues::warn(bool whiteLow, bool blackLow) {
    if (!highlight_ || (whiteLow == whiteLow_ && blackLow == blackLow_)) return;
    whiteLow_ = whiteLow;
    blackLow_ = blackLow;
    redraw();
}

void ClockCues::show(std::optional<bool> whiteRunning, std::optional<bool> thinking) {
    if (!highlight_) return;
    if (!firstShow_ && whiteRunning == shownRunning_ && thinking == shownThinking_) return;
    firstShow_ = false;
    shownRunning_ = whiteRunning;
    shownThinking_ = thinking;
    redraw();
    thinking_->setVisible(thinking.has_value());
    if (!thinking) return;
    const stage::Rect r =
        *thinking ? clockRect(*whiteQueen_, *whiteTime_) : clockRect(*blackQueen_, *blackTime_);
    thinking_->setPosition(r.getMidX(), r.getMinY() - 6);
}
