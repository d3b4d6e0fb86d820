#pragma once
#include "stage/Action.h"
#include "stage/Types.h"

#include <functional>

namespace stage {

// Moves the target's position linearly to a point.
class MoveTo : public FiniteTimeAction {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 to);
    MoveTo(float duration, Vec2 to) : FiniteTimeAction(duration), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 from_, to_;
};

// Moves the target's position by an offset.
class MoveBy : public FiniteTimeAction {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 from_, delta_;
};

// Scales the target linearly to a scale.
class ScaleTo : public FiniteTimeAction {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float sx, float sy) : FiniteTimeAction(duration), toX_(sx), toY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Changes the target's opacity linearly to a value; FadeOut goes to 0, FadeIn to 255.
class FadeTo : public FiniteTimeAction {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), to_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    uint8_t from_ = 255, to_;
};

class FadeOut {
public:
    static RefPtr<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

class FadeIn {
public:
    static RefPtr<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};

// Waits.
class DelayTime : public FiniteTimeAction {
public:
    static RefPtr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
    void update(float) override {}
    RefPtr<Action> clone() const override;
};

// Calls a function once, at once. The function may stop actions or remove the target.
class CallFunc : public FiniteTimeAction {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    std::function<void()> fn_;
};

// Removes the target from its parent.
class RemoveSelf : public FiniteTimeAction {
public:
    static RefPtr<RemoveSelf> create();
    RemoveSelf() : FiniteTimeAction(0) {}
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

} // namespace stage
