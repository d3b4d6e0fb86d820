#pragma once
#include "stage/Action.h"

#include <initializer_list>
#include <vector>

namespace stage {

// Runs actions one after another; time left over by one goes to the next in the same frame.
class Sequence : public FiniteTimeAction {
public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    template <class... A> static RefPtr<Sequence> create(RefPtr<A>... actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
    }
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    void update(float) override {}
    RefPtr<Action> clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs an action again and again; never done, not counted as a finite action.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> inner);
    explicit RepeatForever(RefPtr<FiniteTimeAction> inner) : inner_(std::move(inner)) {}

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    bool isFinite() const override { return false; }
    RefPtr<Action> clone() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
};

// Runs an action a number of times.
class Repeat : public FiniteTimeAction {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> inner, unsigned times);
    Repeat(RefPtr<FiniteTimeAction> inner, unsigned times);

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    void update(float) override {}
    RefPtr<Action> clone() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_, count_ = 0;
};

} // namespace stage
