#include "stage/Clock.h"

#include <atomic>
#include <chrono>

namespace stage {
namespace {

std::atomic<bool> virtualMode{false};
// Starts at one hour so that no stamp is ever zero or negative.
std::atomic<int64_t> virtualNow{3600LL * 1000000000LL};

int64_t realNow() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

int64_t Clock::nowNanoseconds() {
    return virtualMode ? virtualNow.load() : realNow();
}

void Clock::useVirtual(bool on) {
    virtualMode = on;
}

void Clock::advanceVirtual(int64_t nanoseconds) {
    if (virtualMode && nanoseconds > 0) virtualNow += nanoseconds;
}

} // namespace stage
