#pragma once
#include <cstdint>

// The millisecond time stamp of the chess clock. Reads stage::Clock, so headless runs see the
// virtual clock. Any thread.
class DateUtils {
public:
    // Milliseconds in a 32-bit int that wraps; only the difference of two stamps, taken in
    // wrapping arithmetic (see elapsedMs), is meaningful.
    static int32_t get_system_time();
    // b - a without signed overflow: the time from stamp a to stamp b across a wrap.
    static int32_t elapsedMs(int32_t a, int32_t b);
};
