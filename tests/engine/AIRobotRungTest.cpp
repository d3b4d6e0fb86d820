#include "RobotFixture.h"

#include "engine/EngineLevel.h"
#include "engine/RungMoveChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Scores from the start position, as a search of every move reports them (the fake adds its own
// line for d2d4). e7e5 is no move of white's and the bound line is no final score: neither may
// ever be played.
const std::vector<std::string> START_SCORES = {
    "info depth 1 seldepth 1 multipv 1 score cp 40 nodes 20 pv d2d4 d7d5",
    "info depth 1 seldepth 1 multipv 2 score cp 30 nodes 20 pv e2e4",
    "info depth 1 seldepth 1 multipv 3 score cp -20 nodes 20 pv g1f3",
    "info depth 1 seldepth 1 multipv 4 score cp -260 nodes 20 pv g2g4",
    "info depth 1 seldepth 1 multipv 5 score cp 900 nodes 20 pv e7e5",
    "info depth 1 seldepth 1 multipv 6 score cp 800 lowerbound nodes 20 pv a2a3",
};

struct RungRobot : RobotFixture {
    void SetUp() override {
        RobotFixture::SetUp();
        fakes.configure = [](FakeEngine& fake, std::size_t) {
            fake.holdSearches = true;
            fake.bestMove = "d2d4";
        };
        startRobot();
    }
    // One search answered with the given info lines; the move the delegate got.
    std::string reply(const std::vector<std::string>& infos) {
        const std::size_t before = delegate.count();
        const std::size_t linesBefore = sent().size();
        robot->engineGo();
        robot->commitCommands();
        EXPECT_TRUE(waitUntil([&] {
            const std::vector<std::string> lines = sent();
            return lines.size() > linesBefore && lines.back().rfind("go ", 0) == 0;
        }));
        for (const std::string& line : infos)
            fakes.engine(0)->say(line);
        fakes.engine(0)->answerSearch();
        EXPECT_TRUE(waitUntil([&] { return delegate.count() == before + 1 && !robot->isBusy(); }));
        return delegate.count() > before ? delegate.last().first : "";
    }
    std::vector<std::string> replies(int count) {
        std::vector<std::string> moves;
        for (int i = 0; i < count; ++i)
            moves.push_back(reply(START_SCORES));
        return moves;
    }
};

TEST_F(RungRobot, ARungPlaysItsOwnChoiceOfTheLegalScoredMovesAndRepeatsUnderASeed) {
    robot->setLevel(levels::RUNG_B1);
    robot->setRungSeed(2024);
    const std::vector<std::string> first = replies(40);
    const std::set<std::string> played(first.begin(), first.end());
    EXPECT_GT(played.size(), 1u) << "a rung that always plays the best move is no beginner";
    for (const std::string& move : played)
        EXPECT_TRUE(move == "d2d4" || move == "e2e4" || move == "g1f3" || move == "g2g4") << move;
    robot->setRungSeed(2024);
    EXPECT_EQ(replies(40), first);
}

// The game's last move reaches the rung's eyes: after ...dxe4 the weakest rung mostly takes
// back, though the scores rate a gambit higher.
TEST_F(RungRobot, ARungSeesTheCaptureJustMadeAndMostlyTakesBack) {
    robot->setLevel(levels::RUNG_B1);
    robot->setRungSeed(7);
    robot->command_to_engine("position startpos moves e2e4 d7d5 b1c3 d5e4");
    const std::vector<std::string> scores = {
        "info depth 1 multipv 1 score cp -10 nodes 20 pv d2d4",
        "info depth 1 multipv 2 score cp -30 nodes 20 pv c3e4",
        "info depth 1 multipv 3 score cp -60 nodes 20 pv g1f3",
        "info depth 1 multipv 4 score cp -70 nodes 20 pv f2f3",
        "info depth 1 multipv 5 score cp -150 nodes 20 pv a2a3",
    };
    int takesBack = 0;
    for (int i = 0; i < 20; ++i)
        takesBack += reply(scores) == "c3e4";
    EXPECT_GE(takesBack, 14);
}

TEST_F(RungRobot, ALevelAboveThePickedOnesPlaysTheEnginesBestMoveWhateverTheScores) {
    robot->setLevel(9);
    for (const std::string& move : replies(10))
        EXPECT_EQ(move, "d2d4");
    EXPECT_EQ(delegate.last().second, "e7e5");
}

TEST_F(RungRobot, ARungWithoutScoresPlaysTheBestMove) {
    robot->setLevel(levels::RUNG_B2);
    EXPECT_EQ(reply({}), "d2d4");
    EXPECT_EQ(reply({"info string no scores here", "info depth 1 currmove e2e4"}), "d2d4");
}

// A move of the rung's own is not the engine's line: its ponder move would be wrong.
TEST_F(RungRobot, ARungsOwnChoiceComesWithoutAPonderMove) {
    robot->setLevel(levels::RUNG_B1);
    robot->setRungSeed(9);
    int own = 0;
    for (int i = 0; i < 20; ++i) {
        const bool engines = reply(START_SCORES) == "d2d4";
        EXPECT_EQ(delegate.last().second, engines ? "e7e5" : "");
        own += !engines;
    }
    EXPECT_GT(own, 0);
}

TEST_F(RungRobot, TheLowLevelsHoldTheirReplyToTheMinimumPause) {
    robot->setReplyPause(300ms);
    for (int level : {levels::RUNG_B1, 1, 8}) {
        robot->setLevel(level);
        const auto start = std::chrono::steady_clock::now();
        reply({});
        EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms) << level;
    }
    EXPECT_EQ(robot->minimumReplyPause(9), 0ms);
    EXPECT_EQ(robot->minimumReplyPause(levels::RUNG_B3), 300ms);
}

// Undo or leaving the game while the reply is held back: that reply must never arrive, and the
// next search's reply still does.
TEST_F(RungRobot, AReplyHeldBackIsDroppedWhenTheGameNoLongerWantsIt) {
    robot->setReplyPause(2000ms);
    robot->setLevel(1);
    robot->engineGo();
    robot->commitCommands();
    ASSERT_TRUE(waitUntil([&] { return robot->getEngineIsThinking(); }));
    fakes.engine(0)->answerSearch();
    std::this_thread::sleep_for(200ms);
    // Held back, the search is still under way for the game, so undo or leaving stops it.
    EXPECT_TRUE(robot->getEngineIsThinking());
    EXPECT_TRUE(robot->isBusy());
    EXPECT_EQ(delegate.count(), 0u);
    const auto start = std::chrono::steady_clock::now();
    robot->setEngineIsPlaying(false);
    robot->abortSearch();
    ASSERT_TRUE(waitUntil([&] { return !robot->isBusy(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
    EXPECT_EQ(delegate.count(), 0u);
    robot->setReplyPause(0ms);
    EXPECT_EQ(reply({}), "d2d4");
    EXPECT_EQ(delegate.count(), 1u);
}

} // namespace
