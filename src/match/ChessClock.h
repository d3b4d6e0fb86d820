#pragma once
#include <cstdint>
#include <string>

namespace stage {
template <class T> class Immortal;
}

// The two-sided chess clock: one side runs at a time, a Fischer increment is earned by the side
// that hands the turn over, and a count-up mode serves games without a time limit. Times are
// signed 32-bit milliseconds on DateUtils::get_system_time(). Singleton; main thread only.
class ChessClock {
public:
    static ChessClock* getInstance();

    // Both sides get baseMs and incrementMs, count-down mode, nothing used or earned yet.
    virtual void resetWithTime(int baseMs, int incrementMs);
    // Count-up mode, nothing used or earned; initial times and increments are kept.
    virtual void resetWithFixedTime();
    // Starts that side's clock unless a clock already runs.
    virtual void startClockForWhite();
    virtual void startClockForBlack();
    // The running side ends its turn and earns its increment; the other side runs.
    virtual void pushClock();
    // Ends the running side's turn (increment included) and stops both clocks.
    virtual void stopClock();
    // Count-down: the time left, never below 0. Count-up: the side's total thinking time.
    virtual int whiteRemainingTime() const;
    virtual int blackRemainingTime() const;
    virtual std::string whiteRemainingTimeString() const;
    virtual std::string blackRemainingTimeString() const;
    // Milliseconds until the running side's shown second changes (or its time runs out);
    // 1000 while no clock runs.
    virtual int msToNextShownChange() const;
    // "m:ss" below one hour, "h:mm:ss" from one hour on.
    virtual std::string prettyTimeString(int ms) const;
    // Below this a count-down clock shows tenths ("0:09.4") and warns.
    static constexpr int LOW_TIME_MS = 10000;
    // Counting down with less than LOW_TIME_MS left.
    virtual bool whiteIsLow() const;
    virtual bool blackIsLow() const;
    // Adds ms (may be negative) to that side's initial time; counting up, to the shown time too.
    virtual void addTimeForWhite(int ms);
    virtual void addTimeForBlack(int ms);

    virtual bool getIsRunning() const { return isRunning; }
    virtual void setIsRunning(bool v) { isRunning = v; }
    virtual bool getIsRunningForWhite() const { return isRunningForWhite; }
    virtual void setIsRunningForWhite(bool v) { isRunningForWhite = v; }
    virtual bool getIsRunningForBlack() const { return isRunningForBlack; }
    virtual void setIsRunningForBlack(bool v) { isRunningForBlack = v; }
    virtual bool getFixedTime() const { return fixedTime; }
    virtual void setFixedTime(bool v) { fixedTime = v; }
    virtual int getWhiteInitialTime() const { return whiteInitialTime; }
    virtual void setWhiteInitialTime(int v) { whiteInitialTime = v; }
    virtual int getBlackInitialTime() const { return blackInitialTime; }
    virtual void setBlackInitialTime(int v) { blackInitialTime = v; }
    virtual int getWhiteIncrement() const { return whiteIncrement; }
    virtual void setWhiteIncrement(int v) { whiteIncrement = v; }
    virtual int getBlackIncrement() const { return blackIncrement; }
    virtual void setBlackIncrement(int v) { blackIncrement = v; }

protected:
    ChessClock() = default;
    virtual ~ChessClock() = default;

private:
    friend class stage::Immortal<ChessClock>;
    struct Side {
        int initial;
        int added;
        int used;
        bool running;
    };
    int remaining(const Side& side) const;
    std::string shownTime(int ms) const;
    Side white() const;
    Side black() const;

    bool isRunning = false;
    bool isRunningForWhite = false;
    bool isRunningForBlack = false;
    bool fixedTime = false;
    int whiteInitialTime = 300000;
    int blackInitialTime = 300000;
    int whiteIncrement = 0;
    int blackIncrement = 0;
    int32_t runStartTime = 0;
    int whiteUsedTime = 0;
    int blackUsedTime = 0;
    int whiteAddedTime = 0;
    int blackAddedTime = 0;
};
