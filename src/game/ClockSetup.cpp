/*
 * Sets the shared ChessClock from the game options and the user record, and copies its state into
 * the value a search takes. Both resets give the clock its fresh times first and then shift them
 * to the kept ones; the order matters, as the shift is measured from what the clock holds after
 * the reset.
 */
#include "game/ClockSetup.h"

#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "user/UserModel.h"

void resetClockForTimeControl() {
    GameOptions* options = GameOptions::getInstance();
    ChessClock* clock = ChessClock::getInstance();
    if (options->isFixedTimeLevel())
        clock->resetWithFixedTime();
    else
        clock->resetWithTime(options->baseTime(), options->timeIncrement());
    UserModel* user = UserModel::getInstance();
    const int savedWhite = user->getWhiteRemainingTime();
    const int savedBlack = user->getBlackRemainingTime();
    // The clock takes a difference, not a new value: with 300000 ms on it and 120000 kept, white
    // gets -180000. A kept time below 1 leaves the fresh time standing.
    if (savedWhite >= 1) clock->addTimeForWhite(savedWhite - clock->whiteRemainingTime());
    if (savedBlack >= 1) clock->addTimeForBlack(savedBlack - clock->blackRemainingTime());
}

void resetClockForTwoPlayers() {
    const GAME_LEVEL level = GameOptions::getInstance()->getTwoPlayerClock();
    ChessClock* clock = ChessClock::getInstance();
    // Returns before the kept times are read, so they do not shift this clock.
    if (!GameOptions::countsDown(level)) {
        clock->resetWithFixedTime();
        return;
    }
    clock->resetWithTime(GameOptions::baseTimeOf(level), GameOptions::incrementOf(level));
    UserModel* user = UserModel::getInstance();
    if (user->getTwoPlayerWhiteTime() >= 1)
        clock->addTimeForWhite(user->getTwoPlayerWhiteTime() - clock->whiteRemainingTime());
    if (user->getTwoPlayerBlackTime() >= 1)
        clock->addTimeForBlack(user->getTwoPlayerBlackTime() - clock->blackRemainingTime());
}

engine::SearchClock searchClockNow() {
    const GameOptions* options = GameOptions::getInstance();
    const ChessClock* clock = ChessClock::getInstance();
    engine::SearchClock now;
    if (options->isFixedTimeLevel()) {
        if (options->getGameLevel() == LEVEL_UNLIMITED) return now;
        now.kind = engine::SearchClock::Kind::PerMove;
        // At a fixed-time level the increment is the whole allowance for one move.
        now.perMoveMs = options->timeIncrement();
        return now;
    }
    now.kind = engine::SearchClock::Kind::CountDown;
    now.whiteMs = clock->whiteRemainingTime();
    now.blackMs = clock->blackRemainingTime();
    now.whiteIncrementMs = clock->getWhiteIncrement();
    now.blackIncrementMs = clock->getBlackIncrement();
    return now;
}
