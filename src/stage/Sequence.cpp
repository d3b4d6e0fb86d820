#include "stage/Sequence.h"

namespace stage {
namespace {

double totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    double d = 0;
    for (auto& a : actions)
        d += a->getDuration();
    return d;
}

} // namespace

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](auto& a) { return !a; });
    return makeRef<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : FiniteTimeAction(totalDuration(actions)), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

double Sequence::advance(double dt) {
    if (done_) return dt;
    while (current_ < actions_.size()) {
        RefPtr<FiniteTimeAction> a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        double left = a->advance(dt);
        if (!target_) return 0; // stopped from inside a callback
        if (!a->isDone()) return 0;
        a->stop();
        ++current_;
        currentStarted_ = false;
        dt = left;
    }
    done_ = true;
    return dt;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    FiniteTimeAction::stop();
}

RefPtr<Action> Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (auto& a : actions_) {
        RefPtr<Action> c = a->clone();
        copies.emplace_back(static_cast<FiniteTimeAction*>(c.get()));
    }
    return create(std::move(copies));
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> inner) {
    return inner ? makeRef<RepeatForever>(std::move(inner)) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

double RepeatForever::advance(double dt) {
    // A zero-length body runs once per frame instead of spinning.
    for (int round = 0; round < 1000; ++round) {
        double left = inner_->advance(dt);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->startWithTarget(target_);
        if (left <= 0 || inner_->getDuration() <= 0) return 0;
        dt = left;
    }
    return 0;
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

RefPtr<Action> RepeatForever::clone() const {
    RefPtr<Action> c = inner_->clone();
    return create(RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(c.get())));
}

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> inner, unsigned times) {
    return inner ? makeRef<Repeat>(std::move(inner), times) : nullptr;
}

Repeat::Repeat(RefPtr<FiniteTimeAction> inner, unsigned times)
    : FiniteTimeAction(inner->getDuration() * times), inner_(std::move(inner)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    count_ = 0;
    inner_->startWithTarget(target);
}

double Repeat::advance(double dt) {
    while (!done_) {
        if (count_ >= times_) {
            done_ = true;
            break;
        }
        double left = inner_->advance(dt);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        if (++count_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->startWithTarget(target_);
        dt = left;
    }
    return dt;
}

void Repeat::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

RefPtr<Action> Repeat::clone() const {
    RefPtr<Action> c = inner_->clone();
    return create(RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(c.get())), times_);
}

} // namespace stage
