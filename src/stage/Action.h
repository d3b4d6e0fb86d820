#pragma once
#include "stage/Ref.h"

namespace stage {

class Node;

// Something a node runs over time. The node calls startWithTarget() when the action is run,
// then advances it every frame until it is done or stopped. An action runs on one node at a
// time; run a clone() on another. Main thread only.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the part of dt left over once the action is done (0 while
    // it still runs), so sequences keep exact timing.
    virtual double advance(double dt) = 0;
    virtual void stop();
    virtual bool isDone() const = 0;
    // False for actions that never end by themselves (repeat-forever).
    virtual bool isFinite() const { return true; }
    virtual RefPtr<Action> clone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = INVALID_TAG;
};

// An action with a fixed duration; update(t) gets the progress t from 0 to 1.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double getDuration() const { return duration_; }

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    virtual void update(float t) = 0;

protected:
    double elapsed_ = 0;
    bool done_ = false;

private:
    double duration_;
};

} // namespace stage
