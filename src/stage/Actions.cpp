#include "stage/Actions.h"

#include "stage/Node.h"

#include <cmath>

namespace stage {
namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
} // namespace

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return makeRef<MoveTo>(duration, to);
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

RefPtr<Action> MoveTo::clone() const {
    return create(float(getDuration()), to_);
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return makeRef<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(from_ + delta_ * t);
}

RefPtr<Action> MoveBy::clone() const {
    return create(float(getDuration()), delta_);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return makeRef<ScaleTo>(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return makeRef<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

RefPtr<Action> ScaleTo::clone() const {
    return create(float(getDuration()), toX_, toY_);
}

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return makeRef<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(from_, to_, t))));
}

RefPtr<Action> FadeTo::clone() const {
    return create(float(getDuration()), to_);
}

RefPtr<DelayTime> DelayTime::create(float duration) {
    return makeRef<DelayTime>(duration);
}

RefPtr<Action> DelayTime::clone() const {
    return create(float(getDuration()));
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return makeRef<CallFunc>(std::move(fn));
}

void CallFunc::update(float) {
    if (fn_) {
        auto fn = fn_; // the call may free this action's last owner
        fn();
    }
}

RefPtr<Action> CallFunc::clone() const {
    return create(fn_);
}

RefPtr<RemoveSelf> RemoveSelf::create() {
    return makeRef<RemoveSelf>();
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent();
}

RefPtr<Action> RemoveSelf::clone() const {
    return create();
}

} // namespace stage
