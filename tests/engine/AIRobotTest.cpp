#include "RobotFixture.h"

#include "engine/PositionTracker.h"
#include "game/ClockSetup.h"
#include "match/ChessClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The engine starts with level 1's single thread and small hash, so its memory never peaks
// at what a strong level would take.
TEST_F(RobotFixture, StartsWithTheHandshakeInOrder) {
    startRobot();
    std::vector<std::string> lines;
    ASSERT_TRUE(waitUntil([&] { return (lines = sent()).size() >= 4; }));
    EXPECT_EQ(lines, (std::vector<std::string>{"uci", "setoption name Threads value 1",
                                               "setoption name Hash value 8", "isready"}));
    EXPECT_FALSE(robot->engineFailed());
}

// No engine runs until a screen asks for one, and none once it is done with it; a search
// starts one again by itself.
TEST_F(RobotFixture, TheEngineRunsOnlyWhileAScreenNeedsIt) {
    robot = std::make_unique<AIRobot>(fakes.factory());
    robot->setDelegate(&delegate);
    robot->setReplyPause(0ms);
    robot->initWithGameController();
    ASSERT_TRUE(waitUntil([&] { return robot->engineReady(); }));
    EXPECT_EQ(fakes.started(), 0u);
    EXPECT_FALSE(robot->engineFailed());
    robot->useEngine();
    ASSERT_TRUE(waitUntil([&] { return fakes.started() == 1 && robot->engineReady(); }));
    robot->releaseEngine();
    ASSERT_TRUE(waitUntil([&] { return !fakes.engine(0)->alive() && robot->engineReady(); }));
    EXPECT_FALSE(robot->engineFailed());
    robot->command_to_engine("position startpos moves e2e4");
    robot->engineGo();
    robot->commitCommands();
    ASSERT_TRUE(waitUntil([&] { return delegate.count() == 1; }));
    ASSERT_EQ(fakes.started(), 2u);
    const std::vector<std::string> lines = fakes.engine(1)->received();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "position startpos moves e2e4"), lines.end());
}

// An engine that had a strong level's threads and hash keeps much of that memory when given
// less: a weaker level gets a new engine that starts small.
TEST_F(RobotFixture, AWeakerLevelGetsAFreshSmallEngine) {
    startRobot();
    robot->setLevel(15);
    robot->useEngine();
    ASSERT_TRUE(waitUntil([&] { return robot->engineReady(); }));
    EXPECT_EQ(fakes.started(), 1u);
    robot->setLevel(16); // the same threads and hash: the same engine
    robot->useEngine();
    ASSERT_TRUE(waitUntil([&] { return robot->engineReady(); }));
    EXPECT_EQ(fakes.started(), 1u);
    robot->setLevel(3);
    robot->useEngine();
    ASSERT_TRUE(waitUntil([&] { return fakes.started() == 2 && robot->engineReady(); }));
    EXPECT_FALSE(fakes.engine(0)->alive());
    const std::vector<std::string> lines = fakes.engine(1)->received();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "setoption name Hash value 8"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "setoption name Hash value 32"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "setoption name Skill Level value " + std::to_string(robot->skill(3))),
              lines.end());
}

TEST_F(RobotFixture, LevelsBecomeSkillOptions) {
    startRobot();
    const struct {
        int level, skill, kept;
    } rows[] = {{9, 8, 9},    {10, 9, 10},  {18, 17, 18}, {19, 18, 19}, {20, 20, 20},
                {21, 20, 20}, {1, 20, 1},   {8, 20, 8},   {0, 20, 1},   {-5, 20, 1},
                {-4, 20, -4}, {-2, 20, -2}, {-1, 20, -1}};
    // The skill last sent to the engine running now (a weaker level may start another).
    const auto skillSent = [&] {
        waitUntil([&] { return robot->engineReady(); });
        const std::vector<std::string> lines = sent();
        const auto skill = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
            return l.rfind("setoption name Skill Level", 0) == 0;
        });
        return skill == lines.rend() ? "" : *skill;
    };
    for (const auto& row : rows) {
        robot->setLevel(row.level);
        robot->useEngine();
        EXPECT_EQ(skillSent(), "setoption name Skill Level value " + std::to_string(row.skill))
            << "level " << row.level;
        EXPECT_EQ(robot->getAiLevel(), row.kept) << "level " << row.level;
    }
}

TEST_F(RobotFixture, LevelsSizeThreadsHashAndCandidates) {
    robot = std::make_unique<AIRobot>(fakes.factory());
    const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    const struct {
        int level, threads, hashMb, multiPv;
    } rows[] = {{-4, 1, 8, 256},   {-1, 1, 8, 256},    {1, 1, 8, 0},       {8, 1, 8, 0},
                {9, cores, 16, 1}, {14, cores, 16, 1}, {15, cores, 32, 1}, {20, cores, 32, 1}};
    for (const auto& row : rows) {
        EXPECT_EQ(robot->threads(row.level), row.threads) << row.level;
        EXPECT_EQ(robot->hashMb(row.level), row.hashMb) << row.level;
        // 0: a picked level's own few lines, more than the engine's one move.
        if (row.multiPv)
            EXPECT_EQ(robot->multiPv(row.level), row.multiPv) << row.level;
        else
            EXPECT_GT(robot->multiPv(row.level), 1) << row.level;
        EXPECT_EQ(AIRobot::pickerStyle(row.level) != nullptr, row.level <= 8) << row.level;
    }
}

// Only what changed is sent, before the skill, in one commit.
TEST_F(RobotFixture, ALevelChangeSendsTheOptionsThatDiffer) {
    startRobot();
    const auto linesAfter = [&](int level) {
        const std::size_t before = sent().size();
        robot->setLevel(level);
        lastSent();
        const std::vector<std::string> lines = sent();
        return std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end());
    };
    EXPECT_EQ(linesAfter(-4), (std::vector<std::string>{"setoption name MultiPV value 256",
                                                        "setoption name Skill Level value 20"}));
    // One thread is what level 1 already had; more are sent only on a machine with more cores.
    std::vector<std::string> strong = {"setoption name Hash value 32",
                                       "setoption name MultiPV value 1",
                                       "setoption name Skill Level value 14"};
    if (robot->threads(15) > 1)
        strong.insert(strong.begin(),
                      "setoption name Threads value " + std::to_string(robot->threads(15)));
    EXPECT_EQ(linesAfter(15), strong);
    EXPECT_EQ(linesAfter(15), (std::vector<std::string>{"setoption name Skill Level value 14"}));
}

TEST_F(RobotFixture, LevelMapsGiveDepthAndMoveTime) {
    robot = std::make_unique<AIRobot>(fakes.factory());
    const struct {
        int level, depth;
        float moveTime;
    } rows[] = {{9, 9, 1125.0f},   {10, 10, 1250.0f}, {18, 18, 2250.0f},
                {19, 20, 2375.0f}, {20, 22, 2500.0f}, {99, 22, 2500.0f}};
    for (const auto& row : rows) {
        EXPECT_EQ(robot->depth(row.level), row.depth) << row.level;
        EXPECT_EQ(robot->moveTime(row.level), row.moveTime) << row.level;
    }
    // The picked levels search to their own depth, deeper up the ladder; their time is a safety
    // net far above what that depth takes, so a slow phone plays them as a fast desktop does.
    int below = 0;
    for (int level : {-4, -3, -2, -1, 1, 2, 3, 4, 5, 6, 7, 8}) {
        EXPECT_EQ(robot->depth(level), AIRobot::pickerStyle(level)->depth) << level;
        EXPECT_GE(robot->depth(level), below) << level;
        below = robot->depth(level);
        EXPECT_EQ(robot->moveTime(level), 2000.0f) << level;
    }
    EXPECT_EQ(robot->depth(0), robot->depth(1));
    EXPECT_EQ(robot->depth(-9), robot->depth(1));
}

// The ratings the ladder measured rise strictly from B1 up, with none beyond those measured.
TEST(LevelRatings, TheMeasuredRatingsRiseWithTheLevel) {
    std::optional<int> below;
    bool gap = false;
    for (int level = levels::RUNG_B1; level <= levels::LAST_LEVEL; ++level) {
        if (!levels::isKnown(level)) continue;
        const std::optional<int> rating = engine::approximateRating(engine::desktopLevels(), level);
        if (!rating) {
            gap = true;
            continue;
        }
        EXPECT_FALSE(gap) << level;
        if (below) {
            EXPECT_GT(*rating, *below) << level;
        }
        below = rating;
    }
    EXPECT_TRUE(below.has_value());
    EXPECT_EQ(engine::approximateRating(engine::desktopLevels(), 0), std::nullopt);
    EXPECT_EQ(engine::approximateRating(engine::desktopLevels(), 21), std::nullopt);
}

TEST_F(RobotFixture, GoCommandsFollowTheTimeControl) {
    startRobot();
    const auto depth = [&](int level) { return " depth " + std::to_string(robot->depth(level)); };
    const struct {
        GAME_LEVEL timeControl;
        int level;
        std::string go;
    } rows[] = {
        {LEVEL_UNLIMITED, 10, "go movetime 1250.000000 depth 10"},
        {LEVEL_UNLIMITED, 20, "go movetime 2500.000000 depth 22"},
        {LEVEL_UNLIMITED, 1, "go movetime 2000.000000" + depth(1)},
        {LEVEL_UNLIMITED, -4, "go movetime 2000.000000" + depth(-4)},
        // Below the top level a clock keeps the level's own depth and time as a ceiling.
        {LEVEL_1_SEC_PER_MOVE, 10, "go movetime 1000 depth 10"},
        {LEVEL_5_SEC_PER_MOVE, 10, "go movetime 1250 depth 10"},
        {LEVEL_1_SEC_PER_MOVE, 19, "go movetime 1000 depth 20"},
        {LEVEL_5_SEC_PER_MOVE, 20, "go movetime 5000"},
        {LEVEL_1_SEC_PER_MOVE, 5, "go movetime 1000" + depth(5)},
        {LEVEL_2_SEC_PER_MOVE, -1, "go movetime 2000" + depth(-1)},
        {LEVEL_3_PLUS_2, 10,
         "go wtime 180000 btime 180000 winc 2000 binc 2000 movetime 1250 depth 10"},
        {LEVEL_15_PLUS_10, 1,
         "go wtime 900000 btime 900000 winc 10000 binc 10000 movetime 2000" + depth(1)},
        {LEVEL_15_PLUS_10, -2,
         "go wtime 900000 btime 900000 winc 10000 binc 10000 movetime 2000" + depth(-2)},
        // The top level spends a fortieth of its clock and half its increment at most.
        {LEVEL_10_MIN, 20, "go wtime 600000 btime 600000 winc 0 binc 0 movetime 15000"},
        {LEVEL_15_PLUS_10, 20, "go wtime 900000 btime 900000 winc 10000 binc 10000 movetime 27500"},
    };
    for (const auto& row : rows) {
        GameOptions::getInstance()->setGameLevel(row.timeControl);
        resetClockForTimeControl();
        robot->setSearchClock(searchClockNow());
        robot->setLevel(row.level);
        robot->engineGo();
        robot->commitCommands();
        EXPECT_EQ(lastSent(), row.go);
        ASSERT_TRUE(waitUntil([&] { return !robot->isBusy(); }));
    }
}

TEST_F(RobotFixture, TheClockOfATimeControlGetsTheSavedTimesBack) {
    UserModel* user = UserModel::getInstance();
    GameOptions::getInstance()->setGameLevel(LEVEL_5_MIN);
    user->setWhiteRemainingTime(123000);
    user->setBlackRemainingTime(0);
    resetClockForTimeControl();
    EXPECT_EQ(ChessClock::getInstance()->whiteRemainingTime(), 123000);
    EXPECT_EQ(ChessClock::getInstance()->blackRemainingTime(), 300000);
    EXPECT_FALSE(ChessClock::getInstance()->getFixedTime());
    const engine::SearchClock clock = searchClockNow();
    EXPECT_EQ(clock.kind, engine::SearchClock::Kind::CountDown);
    EXPECT_EQ(clock.whiteMs, 123000);
    GameOptions::getInstance()->setGameLevel(LEVEL_2_SEC_PER_MOVE);
    user->setWhiteRemainingTime(0);
    resetClockForTimeControl();
    EXPECT_TRUE(ChessClock::getInstance()->getFixedTime());
    EXPECT_EQ(searchClockNow().kind, engine::SearchClock::Kind::PerMove);
    EXPECT_EQ(searchClockNow().perMoveMs, 2000);
    GameOptions::getInstance()->setGameLevel(LEVEL_UNLIMITED);
    EXPECT_EQ(searchClockNow().kind, engine::SearchClock::Kind::Unlimited);
}

TEST_F(RobotFixture, DeliversTheBestMoveToTheDelegate) {
    fakes.configure = [](FakeEngine& fake, std::size_t) {
        fake.bestMove = "e7e5";
        fake.ponder = "g1f3";
    };
    startRobot();
    robot->command_to_engine("position startpos moves e2e4 ");
    EXPECT_EQ(robot->getFen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    robot->engineGo();
    robot->commitCommands();
    ASSERT_TRUE(waitUntil([&] { return delegate.count() == 1; }));
    EXPECT_EQ(delegate.last(), (std::pair<std::string, std::string>{"e7e5", "g1f3"}));
    EXPECT_FALSE(robot->getEngineIsThinking());
    EXPECT_TRUE(waitUntil([&] { return !robot->isBusy(); }));
}

// A screen clears the delegate as it goes away; a best move being handed over at that moment
// must finish first, or it would reach a destroyed screen.
TEST_F(RobotFixture, ChangingTheDelegateWaitsForAMoveInDelivery) {
    struct BlockingDelegate : RecordingDelegate {
        std::promise<void> entered;
        std::shared_future<void> release;
        std::atomic<bool> left{false};
        void onMoveGeneratedByAI(chess::Move move, std::string ponder) override {
            entered.set_value();
            release.wait();
            RecordingDelegate::onMoveGeneratedByAI(move, ponder);
            left = true;
        }
    } blocking;
    std::promise<void> release;
    blocking.release = release.get_future().share();
    startRobot();
    robot->setDelegate(&blocking);
    robot->engineGo();
    robot->commitCommands();
    blocking.entered.get_future().wait();
    auto cleared = std::async(std::launch::async, [&] { robot->setDelegate(nullptr); });
    EXPECT_EQ(cleared.wait_for(50ms), std::future_status::timeout);
    release.set_value();
    cleared.wait();
    EXPECT_TRUE(blocking.left);
    EXPECT_EQ(robot->getDelegate(), nullptr);
}

TEST_F(RobotFixture, DropsTheBestMoveOfAnAbortedSearch) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.holdSearches = true; };
    startRobot();
    robot->engineGo();
    robot->commitCommands();
    ASSERT_TRUE(waitUntil([&] { return robot->getEngineIsThinking(); }));
    // What stopping the robot does in a game against the engine.
    robot->setEngineIsPlaying(false);
    robot->abortSearch();
    ASSERT_TRUE(waitUntil([&] { return lastSent() == "stop"; }));
    EXPECT_FALSE(robot->getEngineIsThinking());
    // The next search's move comes after the dropped one, so one move in all proves the drop.
    fakes.engine(0)->holdSearches = false;
    robot->engineGo();
    robot->commitCommands();
    ASSERT_TRUE(waitUntil([&] { return delegate.count() >= 1; }));
    EXPECT_EQ(delegate.count(), 1u);
}

// New Match pressed again and again while the engine thinks: each press stops the search and
// starts another. Only the last search's move reaches the game; every stopped one answers too,
// for a position that is gone, and is dropped.
TEST_F(RobotFixture, OnlyTheLatestSearchsMoveReachesTheGame) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.holdSearches = true; };
    startRobot();
    for (int press = 0; press < 5; ++press) {
        robot->command_to_engine("position startpos");
        robot->engineGo();
        robot->commitCommands();
        robot->setEngineIsPlaying(false);
        robot->abortSearch();
    }
    robot->command_to_engine("position startpos moves e2e4");
    robot->engineGo();
    robot->commitCommands();
    ASSERT_TRUE(waitUntil([&] {
        const auto lines = sent();
        return std::count(lines.begin(), lines.end(), "stop") == 5 && !robot->commandIsWaiting();
    }));
    EXPECT_TRUE(robot->getEngineIsThinking()) << "a stale answer does not end the search";
    fakes.engine(0)->answerSearch();
    ASSERT_TRUE(waitUntil([&] { return delegate.count() >= 1 && !robot->isBusy(); }));
    EXPECT_EQ(delegate.count(), 1u);
    EXPECT_EQ(delegate.last().first, "a7a6") << "black's move, for the position after e2e4";
    EXPECT_FALSE(robot->getEngineIsThinking());
}

TEST_F(RobotFixture, ASearchAbortedBeforeItsGoRanIsNotThinking) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.holdSearches = true; };
    startRobot();
    robot->engineGo();
    robot->setEngineIsPlaying(false);
    robot->abortSearch(); // commits the "go" and the "stop" together
    ASSERT_TRUE(waitUntil([&] { return lastSent() == "stop"; }));
    EXPECT_FALSE(robot->getEngineIsThinking());
    EXPECT_TRUE(waitUntil([&] { return !robot->isBusy(); }));
    EXPECT_EQ(delegate.count(), 0u);
}

TEST_F(RobotFixture, StopWithoutASearchChangesNothing) {
    startRobot();
    const std::string fen = robot->getFen();
    robot->abortSearch();
    EXPECT_EQ(lastSent(), "stop");
    EXPECT_EQ(delegate.count(), 0u);
    EXPECT_EQ(robot->getFen(), fen);
    EXPECT_FALSE(robot->getEngineIsThinking());
}

TEST_F(RobotFixture, AKilledEngineIsRestartedAndTheGameGetsItsMove) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.holdSearches = true; };
    startRobot();
    robot->setLevel(10);
    robot->command_to_engine("position startpos moves d2d4");
    robot->engineGo();
    robot->commitCommands();
    ASSERT_TRUE(waitUntil([&] { return robot->getEngineIsThinking(); }));
    fakes.engine(0)->die();
    ASSERT_TRUE(waitUntil([&] { return fakes.started() == 2; }));
    ASSERT_TRUE(waitUntil([&] {
        const auto lines = fakes.engine(1)->received();
        return !lines.empty() && lines.back().rfind("go movetime", 0) == 0;
    }));
    const auto lines = fakes.engine(1)->received();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "setoption name Skill Level value 9"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "position startpos moves d2d4"), lines.end());
    fakes.engine(1)->answerSearch();
    ASSERT_TRUE(waitUntil([&] { return delegate.count() == 1; }));
    EXPECT_FALSE(robot->engineFailed());
}

TEST_F(RobotFixture, IsNotBusyForeverWhenTheEngineIsGivenUpMidSearch) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.holdSearches = true; };
    fakes.failFrom = 1;
    startRobot();
    robot->engineGo();
    robot->commitCommands();
    ASSERT_TRUE(waitUntil([&] { return robot->getEngineIsThinking(); }));
    fakes.engine(0)->die();
    ASSERT_TRUE(waitUntil([&] { return robot->engineFailed(); }));
    EXPECT_FALSE(robot->isBusy());
    EXPECT_EQ(delegate.count(), 0u);
}

TEST_F(RobotFixture, ReportsWhenNoEngineCanBeStarted) {
    fakes.failFrom = 0;
    robot = std::make_unique<AIRobot>(fakes.factory());
    robot->setDelegate(&delegate);
    robot->initWithGameController();
    robot->useEngine();
    // The start-up queue ends with "ucinewgame", which resets the position: let it drain first.
    ASSERT_TRUE(waitUntil([&] { return robot->engineFailed() && robot->engineReady(); }));
    EXPECT_NE(robot->engineError().find("Cannot execute"), std::string::npos);
    robot->command_to_engine("position startpos moves e2e4");
    robot->engineGo();
    robot->commitCommands();
    EXPECT_TRUE(waitUntil([&] { return !robot->isBusy(); }));
    EXPECT_EQ(robot->getFen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
}

// With the real engine: a legal move at both ends of the level range, "(none)" when mated.
TEST_F(RobotFixture, RealEngineAnswersAtLevelOneAndTwenty) {
    REQUIRE_REAL_ENGINE();
    robot = std::make_unique<AIRobot>();
    robot->setDelegate(&delegate);
    robot->initWithGameController();
    const struct {
        GAME_LEVEL timeControl;
        int level;
    } rows[] = {{LEVEL_UNLIMITED, 1}, {LEVEL_1_SEC_PER_MOVE, 20}};
    for (const auto& row : rows) {
        GameOptions::getInstance()->setGameLevel(row.timeControl);
        robot->setSearchClock(searchClockNow());
        robot->setLevel(row.level);
        robot->command_to_engine("ucinewgame");
        robot->engineGo();
        robot->commitCommands();
        const std::size_t before = delegate.count();
        ASSERT_TRUE(waitUntil([&] { return delegate.count() == before + 1; }));
        EXPECT_TRUE(engine::PositionTracker().isLegalMove(delegate.last().first))
            << delegate.last().first;
    }
    robot->command_to_engine("position startpos moves f2f3 e7e5 g2g4 d8h4");
    robot->engineGo();
    robot->commitCommands();
    ASSERT_TRUE(waitUntil([&] { return delegate.count() == 3; }));
    EXPECT_EQ(delegate.last().first, "(none)");
}

} // namespace
