#pragma once
// A robot on a fake engine, and a delegate that records what it is handed.
#include "EngineTestSupport.h"
#include "FakeEngine.h"

#include "chess/Uci.h"
#include "engine/AIRobot.h"
#include "engine/AIRobotDelegate.h"
#include "match/GameOptions.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class RecordingDelegate : public AIRobotDelegate {
public:
    // The move in UCI, "(none)" for no move, as the engine said it.
    void onMoveGeneratedByAI(chess::Move move, std::string ponder) override {
        std::lock_guard lock(mutex);
        moves.push_back({move.isNone() ? "(none)" : chess::uciText(move), ponder});
    }
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}
    std::size_t count() {
        std::lock_guard lock(mutex);
        return moves.size();
    }
    std::pair<std::string, std::string> last() {
        std::lock_guard lock(mutex);
        return moves.back();
    }

private:
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> moves;
};

struct RobotFixture : ::testing::Test {
    FakeEngineFactory fakes;
    RecordingDelegate delegate;
    UserModel user;
    std::unique_ptr<AIRobot> robot;

    void SetUp() override { GameOptions::getInstance()->setGameLevel(LEVEL_UNLIMITED); }
    void TearDown() override {
        robot.reset();
        GameOptions::getInstance()->setGameLevel(LEVEL_UNLIMITED);
    }
    void startRobot() {
        robot = std::make_unique<AIRobot>(fakes.factory());
        robot->setDelegate(&delegate);
        robot->setReplyPause(std::chrono::milliseconds(0));
        robot->initWithGameController();
        robot->useEngine();
        ASSERT_TRUE(waitUntil([&] { return fakes.started() == 1 && !robot->isBusy(); }));
    }
    // What the engine running now (the last one started) was sent.
    std::vector<std::string> sent() { return fakes.engine(fakes.started() - 1)->received(); }
    // The last line sent once the queue has been executed.
    std::string lastSent() {
        waitUntil([&] { return !robot->commandIsWaiting(); });
        const std::vector<std::string> lines = sent();
        return lines.empty() ? "" : lines.back();
    }
};
