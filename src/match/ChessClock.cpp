/*
 * Works out each side's time from sums instead of ticking: an initial time, added and used time,
 * and one start stamp for the run in progress. A start method sets the stamp, pushClock books the
 * run to the side that was moving and hands over to the other, and stopClock books the last run.
 * Reading a time computes it afresh and changes no state. With fixedTime set the clock counts used
 * time up; otherwise it counts down to zero.
 */
#include "match/ChessClock.h"

#include "stage/DateUtils.h"
#include "stage/Immortal.h"

#include <algorithm>
#include <cstdio>

namespace {

// Running totals wrap like the time stamps instead of overflowing.
int wrapAdd(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int clampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

ChessClock* ChessClock::getInstance() {
    static stage::Immortal<ChessClock> clock;
    return &clock.get();
}

// Only the totals and the mode change here; the running flags and the start stamp stay, so a run
// already in progress goes on against the new totals.
void ChessClock::resetWithTime(int baseMs, int incrementMs) {
    whiteInitialTime = blackInitialTime = baseMs;
    whiteIncrement = blackIncrement = incrementMs;
    fixedTime = false;
    whiteUsedTime = blackUsedTime = 0;
    whiteAddedTime = blackAddedTime = 0;
}

// Initial times and increments keep their old values, which does no harm to the shown time because
// remaining reads only used time in this mode.
void ChessClock::resetWithFixedTime() {
    fixedTime = true;
    whiteUsedTime = blackUsedTime = 0;
    whiteAddedTime = blackAddedTime = 0;
}

// Does nothing while either side runs, so a running clock changes sides only through pushClock.
void ChessClock::startClockForWhite() {
    if (isRunning) return;
    runStartTime = DateUtils::get_system_time();
    isRunning = isRunningForWhite = true;
    isRunningForBlack = false;
}

void ChessClock::startClockForBlack() {
    if (isRunning) return;
    runStartTime = DateUtils::get_system_time();
    isRunning = isRunningForBlack = true;
    isRunningForWhite = false;
}

void ChessClock::pushClock() {
    if (!isRunning) return;
    int32_t now = DateUtils::get_system_time();
    int elapsed = DateUtils::elapsedMs(runStartTime, now);
    if (isRunningForWhite) {
        whiteUsedTime = wrapAdd(whiteUsedTime, elapsed);
        whiteAddedTime = wrapAdd(whiteAddedTime, whiteIncrement);
    } else {
        blackUsedTime = wrapAdd(blackUsedTime, elapsed);
        blackAddedTime = wrapAdd(blackAddedTime, blackIncrement);
    }
    isRunningForWhite = !isRunningForWhite;
    isRunningForBlack = !isRunningForWhite;
    // The stamp that ended one run also starts the next, so no time is lost between the two sides.
    runStartTime = now;
}

void ChessClock::stopClock() {
    if (!isRunning) return;
    // The push must come before the flags are cleared: pushClock returns at once when isRunning is
    // false, and the last run would go unbooked.
    pushClock();
    isRunning = isRunningForWhite = isRunningForBlack = false;
}

ChessClock::Side ChessClock::white() const {
    return {whiteInitialTime, whiteAddedTime, whiteUsedTime, isRunning && isRunningForWhite};
}

ChessClock::Side ChessClock::black() const {
    return {blackInitialTime, blackAddedTime, blackUsedTime, isRunning && isRunningForBlack};
}

int ChessClock::remaining(const Side& side) const {
    int64_t running = 0;
    if (side.running) running = DateUtils::elapsedMs(runStartTime, DateUtils::get_system_time());
    if (fixedTime) return clampToInt(int64_t(side.used) + running);
    // With 300000 initial, 5000 added, 20000 used and 3000 in the current run, 282000 ms are left.
    // The sum is done in 64 bits so it cannot overflow before the clamp.
    int64_t left = int64_t(side.initial) + side.added - side.used - running;
    return clampToInt(std::max<int64_t>(left, 0));
}

int ChessClock::whiteRemainingTime() const {
    return remaining(white());
}

int ChessClock::blackRemainingTime() const {
    return remaining(black());
}

int ChessClock::msToNextShownChange() const {
    if (!isRunning) return 1000;
    const int shown = isRunningForWhite ? whiteRemainingTime() : blackRemainingTime();
    // Counting up the next whole second comes; counting down the current one ends.
    const int intoSecond = shown % 1000;
    // At 12300 ms this gives 700 counting up, while the line below gives 300 counting down.
    if (fixedTime) return 1000 - intoSecond;
    // An exact second leaves a remainder of 0, and 1000 is given instead so that the result is
    // never 0.
    return shown == 0 ? 1000 : intoSecond == 0 ? 1000 : intoSecond;
}

std::string ChessClock::whiteRemainingTimeString() const {
    return shownTime(whiteRemainingTime());
}

std::string ChessClock::blackRemainingTimeString() const {
    return shownTime(blackRemainingTime());
}

// A counting-up clock begins near 0, which would otherwise pass for low time.
bool ChessClock::whiteIsLow() const {
    return !fixedTime && whiteRemainingTime() < LOW_TIME_MS;
}

bool ChessClock::blackIsLow() const {
    return !fixedTime && blackRemainingTime() < LOW_TIME_MS;
}

// The last seconds of a count-down clock in tenths, as they are what a player counts then.
std::string ChessClock::shownTime(int ms) const {
    if (fixedTime || ms >= LOW_TIME_MS) return prettyTimeString(ms);
    char text[16];
    // Digits are cut, not rounded: 7380 ms would be written as 0:07.3.
    std::snprintf(text, sizeof text, "0:%02d.%d", ms / 1000, ms / 100 % 10);
    return text;
}

// Hours appear only from one hour on: 125000 ms gives 2:05 and 3725000 ms gives 1:02:05.
std::string ChessClock::prettyTimeString(int ms) const {
    int minutes = (ms / 60000) % 60;
    int seconds = (ms / 1000) % 60;
    char text[32];
    if (ms > -3600000 && ms < 3600000)
        std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%d:%02d:%02d", ms / 3600000, minutes, seconds);
    return text;
}

// A counting-up clock shows the used time, so that is what moves there; otherwise a resumed
// "sec/move" or unlimited game would show 0:00 again.
void ChessClock::addTimeForWhite(int ms) {
    whiteInitialTime = wrapAdd(whiteInitialTime, ms);
    if (fixedTime) whiteUsedTime = wrapAdd(whiteUsedTime, ms);
}

void ChessClock::addTimeForBlack(int ms) {
    blackInitialTime = wrapAdd(blackInitialTime, ms);
    if (fixedTime) blackUsedTime = wrapAdd(blackUsedTime, ms);
}
