/*
 * Keeps a bounded in-memory list of host calls: the log and ad methods each pass a method name and
 * string arguments to record, which appends them under the mutex. The readers take the same mutex
 * and return copies, so a caller can walk through a result while new calls are being added.
 */
#include "host/PluginHelper.h"

#include "stage/Immortal.h"

namespace {
// A long session must not grow the record without bound; tests look at recent calls only.
constexpr std::size_t MAX_RECORDED_CALLS = 10000;
} // namespace

PluginHelper* PluginHelper::getInstance() {
    static stage::Immortal<PluginHelper> instance;
    return &instance.get();
}

void PluginHelper::logFireBaseEvent(const std::string& event) {
    record("logEventWithFirebase", {event});
}

void PluginHelper::logPuzzleEvent(const std::string& event, const std::string& value) {
    record("logPuzzleEvent", {event, value});
}

void PluginHelper::showAdmobInterstitial() {
    record("showAdmobInterstitial", {});
}

void PluginHelper::showAdmobBanner() {
    record("showAdmobBanner", {});
}

void PluginHelper::hideAdmobBanner() {
    record("hideAdmobBanner", {});
}

std::vector<PluginHelper::Call> PluginHelper::getCalls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> PluginHelper::getFireBaseEvents() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> events;
    // Taking the first argument relies on logFireBaseEvent recording exactly one; an entry of that
    // name without arguments would make front() undefined.
    for (const Call& call : calls_)
        if (call.method == "logEventWithFirebase") events.push_back(call.args.front());
    return events;
}

void PluginHelper::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void PluginHelper::record(std::string method, std::vector<std::string> args) {
    std::lock_guard lock(mutex_);
    // At 10000 entries the oldest 5000 go first, so the list never passes the cap and the costly
    // shift of the rest comes once in 5000 calls.
    if (calls_.size() >= MAX_RECORDED_CALLS)
        calls_.erase(calls_.begin(), calls_.begin() + MAX_RECORDED_CALLS / 2);
    calls_.push_back({std::move(method), std::move(args)});
}

bool PluginHelper::showsAds() const {
    return CHESS_ADS != 0;
}
