#pragma once
#include "match/GameTypes.h"

namespace stage {
template <class T> class Immortal;
}

// The chosen time control and engine level, and the time control's base time and increment.
// Process-wide singleton, never destroyed. Main thread only.
class GameOptions {
public:
    static GameOptions* getInstance();

    // True for the fixed-time levels (8 to 11), whose clocks count up.
    virtual bool isFixedTimeLevel() const;
    // Base minutes of the level in milliseconds; 0 for a level outside the table.
    virtual int baseTime() const;
    // Increment seconds of the level in milliseconds (the engine's time per move for 8 to 10).
    virtual int timeIncrement() const;
    virtual void init();

    virtual GAME_LEVEL getGameLevel() const { return gameLevel; }
    virtual void setGameLevel(GAME_LEVEL level) { gameLevel = level; }
    virtual int getStrength() const { return strength; }
    virtual void setStrength(int value) { strength = value; }
    // The clock of games between two players: a count-down level, or LEVEL_UNLIMITED for none.
    virtual GAME_LEVEL getTwoPlayerClock() const { return twoPlayerClock; }
    virtual void setTwoPlayerClock(GAME_LEVEL level) { twoPlayerClock = level; }
    // The same figures for any level.
    static int baseTimeOf(GAME_LEVEL level);
    static int incrementOf(GAME_LEVEL level);
    // A level whose clocks count down and can fall (1 to 7).
    static bool countsDown(GAME_LEVEL level);

    // The label of a level on the setup screen ("3 + 2", "Unlimited"); "" outside the table.
    static const char* levelLabel(GAME_LEVEL level);

protected:
    GameOptions() = default;
    virtual ~GameOptions() = default;

private:
    friend class stage::Immortal<GameOptions>;
    GAME_LEVEL gameLevel = LEVEL_UNLIMITED;
    int strength = 1;
    GAME_LEVEL twoPlayerClock = LEVEL_UNLIMITED;
};
