#include "stage/DateUtils.h"

#include "stage/Clock.h"

int32_t DateUtils::get_system_time() {
    int64_t micros = stage::Clock::nowNanoseconds() / 1000;
    // seconds * 1000 + microseconds / 1000, in unsigned 32-bit arithmetic so it wraps cleanly.
    uint32_t seconds = static_cast<uint32_t>(micros / 1000000);
    uint32_t fraction = static_cast<uint32_t>(micros % 1000000);
    return static_cast<int32_t>(seconds * 1000u + fraction / 1000u);
}

int32_t DateUtils::elapsedMs(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
}
