#pragma once
#include <cstdint>

namespace stage {

// The time source of the whole program: the real steady clock in a window, or a virtual clock
// that the headless frame loop advances by exactly one frame at a time. Thread-safe.
class Clock {
public:
    // Nanoseconds since an arbitrary start.
    static int64_t nowNanoseconds();
    static int64_t nowMilliseconds() { return nowNanoseconds() / 1000000; }

    // Switches to (or away from) the virtual clock; the virtual clock starts where it stopped.
    static void useVirtual(bool on);
    // Moves the virtual clock forward; ignored while the real clock is in use.
    static void advanceVirtual(int64_t nanoseconds);
};

} // namespace stage
