#pragma once
#include "engine/AIRobot.h"
#include "engine/AIRobotDelegate.h"
#include "match/GameTypes.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The game's engine robot asked for one move at a time exactly as the game asks: the level's
// options, the time control's go command at a fresh clock, a rung's own choice. Without the
// game's minimum reply pause. The robot hands its best moves straight to this player.
class RobotPlayer : private AIRobotDelegate {
public:
    struct Settings {
        int level = 1; // a rung or 1..20
        GAME_LEVEL timeControl = LEVEL_UNLIMITED;
        std::optional<std::uint64_t> seed;
        std::string enginePath;
        // The level settings of the engine behind enginePath.
        const engine::LevelTable* levelTable = &engine::desktopLevels();
    };

    explicit RobotPlayer(const Settings& settings);
    ~RobotPlayer() override;

    // Waits for the engine to start; false (error() says why) when it does not.
    bool ready();
    // The robot's move after "position ..." (a line the caller checked); nullopt with error().
    std::optional<std::string> move(const std::string& positionCommand);
    // A move the engine searches in movetime ms at the level's options, without the game's go.
    std::optional<std::string> moveInTime(const std::string& positionCommand, int movetime);
    void newGame();
    const std::string& error() const { return error_; }

private:
    void onMoveGeneratedByAI(chess::Move move, std::string ponder) override;
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}
    std::optional<std::string> waitForMove(std::chrono::milliseconds timeout);

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::optional<std::string> move_;
    std::string error_;
    AIRobot robot_; // last: its threads end before the fields they reach
};
