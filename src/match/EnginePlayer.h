#pragma once
#include "engine/SearchClock.h"
#include "match/Match.h"

#include <cstdint>
#include <functional>
#include <string>

class AIRobot;

namespace match {

// The computer's side: on its turn, once the picture has settled, the robot is given the game
// and asked to search; a best move is played only when it answers that very position. Main
// thread (the robot's best moves reach it through the screen's queue).
class EnginePlayer : public Player {
public:
    // settled: whether the board's picture is at rest, so the search starts after the slide;
    // clock: the game's time control and clocks as the search is asked for.
    EnginePlayer(AIRobot& robot, std::function<bool()> settled,
                 std::function<engine::SearchClock()> clock);

    void yourTurn(Match& match) override;
    void turnOver() override;
    // Starts the search asked for once the picture has settled; call every frame.
    void poll();
    // A best move of the robot's: played when the search for this position was asked and the
    // position has not changed since; anything else is dropped.
    void deliver(chess::Move move);
    // Asked for a move: waiting for the picture or for the engine.
    bool isToMove() const { return match_ != nullptr; }
    // Asked for a move, and the picture still keeps it from asking the engine.
    bool isWaitingForThePicture() const { return match_ && !asked_; }

private:
    void search();

    AIRobot& robot_;
    std::function<bool()> settled_;
    std::function<engine::SearchClock()> clock_;
    Match* match_ = nullptr;
    bool asked_ = false;
    std::uint64_t askedAt_ = 0;
};

} // namespace match
