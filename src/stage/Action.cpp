#include "stage/Action.h"

#include <algorithm>

namespace stage {
namespace {
// Frame times are sums of 1/60 s; this keeps a 0.5 s action from needing a 31st frame.
constexpr double EPSILON = 1e-6;
} // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double FiniteTimeAction::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + EPSILON >= duration_) {
        done_ = true;
        update(1);
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

} // namespace stage
