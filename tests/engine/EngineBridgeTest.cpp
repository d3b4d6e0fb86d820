#include "FakeEngine.h"
#include "chess/Uci.h"

#include "engine/EngineBridge.h"
#include "engine/UciParse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct BridgeFixture : ::testing::Test {
    FakeEngineFactory fakes;
    std::mutex movesMutex;
    std::vector<BestMove> moves;
    std::vector<std::uint64_t> tags;
    std::unique_ptr<EngineBridge> bridge;

    void startBridge(EngineBridge::Timeouts timeouts = {}) {
        timeouts.poll = 5ms;
        bridge = std::make_unique<EngineBridge>(
            fakes.factory(),
            [this](chess::Move move, const std::string& ponder, std::uint64_t tag) {
                std::lock_guard lock(movesMutex);
                moves.push_back({move.isNone() ? "(none)" : chess::uciText(move), ponder});
                tags.push_back(tag);
            },
            timeouts);
        ASSERT_TRUE(bridge->start());
    }
    std::size_t moveCount() {
        std::lock_guard lock(movesMutex);
        return moves.size();
    }
    std::vector<std::string> sent(std::size_t engine = 0) {
        return fakes.engine(engine)->received();
    }
};

TEST_F(BridgeFixture, TracksPositionsAndForwardsOnlyCheckedLines) {
    startBridge();
    EXPECT_EQ(bridge->getFen(), START_FEN);
    bridge->execute_command("position startpos moves e2e4 e7e5 ");
    EXPECT_EQ(bridge->getFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
    const char* refused[] = {
        "position startpos moves e2e4 e2e4",      // illegal move
        "position fen 8/8/8/8/8/8/8/8 w - - 0 1", // no kings
        "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 moves e1e3",
        "position startpos moves e2e4\nquit",
        "position fen 4k3/8/8/8/8/8/8/4K3 w - -", // fields missing
        "setoption name Hash value 32\nquit",
        "go depth 3; quit",
        "quit",
        "eval",
        "",
    };
    for (const char* line : refused)
        bridge->execute_command(line);
    EXPECT_EQ(bridge->getFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
    bridge->execute_command("position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1 moves e1g1");
    EXPECT_EQ(bridge->getFen(), "4k3/8/8/8/8/8/8/5RK1 b - - 1 1");
    bridge->execute_command("setoption name Skill Level value 18");
    bridge->execute_command("ucinewgame");
    EXPECT_EQ(bridge->getFen(), START_FEN);
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          "position startpos moves e2e4 e7e5",
                          "position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1 moves e1g1",
                          "setoption name Skill Level value 18",
                          "ucinewgame",
                          "position startpos",
                      }));
}

TEST_F(BridgeFixture, HandsTheBestMoveToTheSink) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.bestMove = "e2e4"; };
    startBridge();
    bridge->execute_command("position startpos");
    bridge->execute_command("go movetime 125.000000 depth 1");
    ASSERT_TRUE(waitUntil([&] { return moveCount() == 1; }));
    EXPECT_EQ(moves[0], (BestMove{"e2e4", "e7e5"}));
    EXPECT_FALSE(bridge->searchPending());
    EXPECT_EQ(sent().back(), "go movetime 125.000000 depth 1");
}

TEST_F(BridgeFixture, StopWithoutASearchChangesNothing) {
    startBridge();
    bridge->execute_command("stop");
    bridge->execute_command("isready");
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 2; }));
    EXPECT_EQ(moveCount(), 0u);
    EXPECT_FALSE(bridge->searchPending());
    EXPECT_EQ(bridge->getFen(), START_FEN);
}

TEST_F(BridgeFixture, RestartsADeadEngineAndAsksForTheSearchAgain) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.holdSearches = true; };
    startBridge();
    bridge->execute_command("setoption name Hash value 32");
    bridge->execute_command("setoption name Skill Level value 3");
    bridge->execute_command("setoption name Skill Level value 4");
    bridge->execute_command("position startpos moves e2e4");
    bridge->execute_command("go movetime 500");
    ASSERT_TRUE(waitUntil([&] { return bridge->searchPending(); }));
    fakes.engine(0)->die();
    ASSERT_TRUE(waitUntil([&] { return fakes.started() == 2; }));
    const std::vector<std::string> expected = {
        "uci",     "setoption name Hash value 32", "setoption name Skill Level value 4",
        "isready", "position startpos moves e2e4", "go movetime 500",
    };
    ASSERT_TRUE(waitUntil([&] { return sent(1).size() == expected.size(); }));
    EXPECT_EQ(sent(1), expected);
    fakes.engine(1)->answerSearch();
    ASSERT_TRUE(waitUntil([&] { return moveCount() == 1; }));
    EXPECT_EQ(bridge->restarts(), 1);
    EXPECT_TRUE(bridge->available());
}

TEST_F(BridgeFixture, RestartsAnEngineThatGoesSilentDuringASearch) {
    fakes.configure = [](FakeEngine& fake, std::size_t index) {
        fake.ignoreEverything = index == 0;
    };
    EngineBridge::Timeouts timeouts;
    timeouts.searchSilence = 50ms;
    startBridge(timeouts);
    bridge->execute_command("go depth 5");
    ASSERT_TRUE(waitUntil([&] { return moveCount() == 1; }));
    EXPECT_EQ(fakes.started(), 2u);
    EXPECT_FALSE(fakes.engine(0)->alive());
}

TEST_F(BridgeFixture, GivesUpWhenNoEngineComesBack) {
    fakes.failFrom = 1;
    startBridge();
    bridge->execute_command("position startpos moves d2d4");
    fakes.engine(0)->die();
    ASSERT_TRUE(waitUntil([&] { return !bridge->available(); }));
    EXPECT_NE(bridge->error().find("Cannot execute"), std::string::npos);
    bridge->execute_command("position startpos moves d2d4 d7d5");
    EXPECT_EQ(bridge->getFen(), "rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 2");
}

// A best move that is not a legal move of the searched position is an engine fault: the engine
// is started again and asked again, and only a legal move reaches the game.
TEST(EngineBridgeTest, AnIllegalOrMalformedBestMoveRestartsTheEngineAndAsksAgain) {
    for (const char* answer : {"e7e5", "e2e5", "zz99", "e2e4e2e4", "(none)"}) {
        FakeEngineFactory fakes;
        fakes.configure = [answer](FakeEngine& fake, std::size_t index) {
            if (index == 0) fake.bestMove = answer;
        };
        std::mutex mutex;
        std::vector<std::pair<std::string, std::uint64_t>> moves;
        EngineBridge::Timeouts timeouts;
        timeouts.poll = 5ms;
        EngineBridge bridge(
            fakes.factory(),
            [&](chess::Move move, const std::string&, std::uint64_t tag) {
                std::lock_guard lock(mutex);
                moves.emplace_back(move.isNone() ? "(none)" : chess::uciText(move), tag);
            },
            timeouts);
        ASSERT_TRUE(bridge.start());
        bridge.execute_command("position startpos");
        bridge.execute_command("go movetime 100", 7);
        ASSERT_TRUE(waitUntil([&] {
            std::lock_guard lock(mutex);
            return !moves.empty();
        })) << answer;
        std::lock_guard lock(mutex);
        EXPECT_EQ(moves, (std::vector<std::pair<std::string, std::uint64_t>>{{"a2a3", 7}}))
            << answer;
        EXPECT_EQ(fakes.started(), 2u) << answer;
        EXPECT_EQ(fakes.engine(1)->received().back(), "go movetime 100") << answer;
        EXPECT_TRUE(bridge.available()) << answer;
    }
}

TEST_F(BridgeFixture, AnEngineThatKeepsAnsweringIllegallyIsGivenUp) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.bestMove = "e7e5"; };
    startBridge();
    bridge->execute_command("go movetime 100");
    ASSERT_TRUE(waitUntil([&] { return !bridge->available(); }));
    EXPECT_EQ(moveCount(), 0u);
    EXPECT_EQ(fakes.started(), 4u) << "the first start and three more";
    EXPECT_NE(bridge->error().find("e7e5"), std::string::npos) << bridge->error();
}

// Output without a line break is not kept without end: past the cap the engine is faulty.
TEST_F(BridgeFixture, AnEndlessLineRestartsTheEngine) {
    fakes.configure = [](FakeEngine& fake, std::size_t index) { fake.floods = index == 0; };
    startBridge();
    bridge->execute_command("go movetime 100");
    ASSERT_TRUE(waitUntil([&] { return moveCount() == 1; }));
    EXPECT_EQ(fakes.started(), 2u);
}

// An engine that keeps printing info lines is never silent, but a search far past its own time
// limit is stuck all the same; one without a time limit is left to think.
TEST_F(BridgeFixture, AnEngineThatTalksPastItsTimeLimitIsRestarted) {
    fakes.configure = [](FakeEngine& fake, std::size_t index) {
        fake.holdSearches = fake.chatters = index == 0;
    };
    EngineBridge::Timeouts timeouts;
    timeouts.searchSilence = 50ms;
    timeouts.searchOverrun = 100ms;
    startBridge(timeouts);
    bridge->execute_command("go depth 30");
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(fakes.started(), 1u);
    bridge->execute_command("stop");
    ASSERT_TRUE(waitUntil([&] { return moveCount() == 1; }));
    bridge->execute_command("go wtime 100 btime 50 movetime 20");
    ASSERT_TRUE(waitUntil([&] { return moveCount() == 2; }));
    EXPECT_EQ(fakes.started(), 2u);
    EXPECT_TRUE(bridge->available());
}

// Each "go" gets one "bestmove", in order: a stopped search's answer keeps its own tag, and is
// checked against the position that search started from, not the one sent since.
TEST_F(BridgeFixture, EachBestMoveCarriesTheTagOfTheSearchItAnswers) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.holdSearches = true; };
    startBridge();
    bridge->execute_command("position startpos");
    bridge->execute_command("go movetime 1000", 1);
    bridge->execute_command("stop");
    bridge->execute_command("position startpos moves e2e4");
    bridge->execute_command("go movetime 1000", 2);
    ASSERT_TRUE(waitUntil([&] { return moveCount() == 1; }));
    fakes.engine(0)->answerSearch();
    ASSERT_TRUE(waitUntil([&] { return moveCount() == 2; }));
    EXPECT_EQ(moves[0].move, "a2a3");
    EXPECT_EQ(moves[1].move, "a7a6");
    EXPECT_EQ(tags, (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(fakes.started(), 1u) << "no answer was taken for a fault";
}

// The player hears of a silent engine long before it is given up.
TEST_F(BridgeFixture, ASilentEngineIsReportedStalledWhileItIsStartedAgain) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.ignoreEverything = true; };
    EngineBridge::Timeouts timeouts;
    timeouts.noticeSilence = 30ms;
    timeouts.searchSilence = 300ms;
    startBridge(timeouts);
    EXPECT_FALSE(bridge->stalled());
    bridge->execute_command("go movetime 100");
    ASSERT_TRUE(waitUntil([&] { return bridge->stalled(); }));
    EXPECT_EQ(fakes.started(), 1u) << "told before the first restart";
    ASSERT_TRUE(waitUntil([&] { return !bridge->available(); }));
    EXPECT_FALSE(bridge->stalled()) << "given up: the game says so instead";
}

// Every search has a time limit: its move time, its nodes at the slowest engine speed, a
// default for a depth, "at once" once stopped. An engine that talks on without answering, or
// goes silent, is reported stalled soon after the limit and started again a while later.
TEST(EngineBridgeTest, EverySearchHasATimeLimitAStoppedOneToo) {
    struct Case {
        const char* go;
        bool stop;   // the search is stopped at once, and the engine does not answer the stop
        bool silent; // the engine says nothing at all; otherwise it talks without end
    };
    const Case cases[] = {
        {"movetime 100", false, false}, {"nodes 1000", false, false}, // 0.1 s at the slowest speed
        {"depth 30", false, false},     {"infinite", true, false},
        {"infinite", true, true},       {"nodes 150000", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.go) + (c.stop ? ", stopped" : "") +
                     (c.silent ? ", silent" : ""));
        FakeEngineFactory fakes;
        fakes.configure = [c](FakeEngine& fake, std::size_t index) {
            if (index > 0) return;
            fake.holdSearches = fake.ignoresStop = true;
            fake.chatters = !c.silent;
            fake.ignoreEverything = c.silent;
        };
        std::atomic<int> moves{0};
        EngineBridge::Timeouts timeouts;
        timeouts.poll = 5ms;
        timeouts.noticeSilence = 50ms;
        timeouts.searchSilence = timeouts.searchOverrun = 250ms;
        timeouts.searchWithoutLimit = 100ms;
        EngineBridge bridge(
            fakes.factory(), [&](chess::Move, const std::string&, std::uint64_t) { ++moves; },
            timeouts);
        ASSERT_TRUE(bridge.start());
        bridge.execute_command("go " + std::string(c.go));
        if (c.stop) bridge.execute_command("stop");
        ASSERT_TRUE(waitUntil([&] { return bridge.stalled() || fakes.started() > 1; }));
        EXPECT_EQ(fakes.started(), 1u) << "told before the engine is started again";
        ASSERT_TRUE(waitUntil([&] { return fakes.started() == 2; }));
        EXPECT_FALSE(fakes.engine(0)->alive());
        // The new engine answers the search still wanted; a stopped one is not asked again.
        if (!c.stop) {
            ASSERT_TRUE(waitUntil([&] { return moves == 1; }));
            EXPECT_FALSE(bridge.stalled());
        }
        EXPECT_EQ(fakes.started(), 2u);
        EXPECT_TRUE(bridge.available());
    }
}

// An engine given up comes back when asked: a new game, a resume, the player's retry. It is
// given the options, the position and the search the game still waits for.
TEST(EngineBridgeTest, AnEngineGivenUpIsStartedAgainOnRevive) {
    FakeEngineFactory fakes;
    fakes.configure = [](FakeEngine& fake, std::size_t index) {
        if (index < 4) fake.die(); // the first start and its three restarts
    };
    std::atomic<int> moves{0};
    EngineBridge::Timeouts timeouts;
    timeouts.poll = 5ms;
    EngineBridge bridge(
        fakes.factory(), [&](chess::Move, const std::string&, std::uint64_t) { ++moves; },
        timeouts);
    EXPECT_EQ(bridge.fault(), EngineFault::NONE);
    bridge.execute_command("setoption name Skill Level value 3");
    ASSERT_TRUE(bridge.start());
    bridge.execute_command("position startpos moves e2e4");
    bridge.execute_command("go movetime 100", 5);
    ASSERT_TRUE(waitUntil([&] { return !bridge.available(); }));
    EXPECT_EQ(fakes.started(), 4u);
    EXPECT_EQ(bridge.fault(), EngineFault::DIED);
    EXPECT_FALSE(bridge.stalled()) << "given up: the screen says so instead";
    EXPECT_EQ(moves, 0);

    ASSERT_TRUE(bridge.revive());
    EXPECT_TRUE(bridge.available());
    EXPECT_EQ(bridge.fault(), EngineFault::NONE);
    ASSERT_TRUE(waitUntil([&] { return moves == 1; }));
    EXPECT_EQ(fakes.engine(4)->received(),
              (std::vector<std::string>{"uci", "setoption name Skill Level value 3", "isready",
                                        "position startpos moves e2e4", "go movetime 100"}));
    EXPECT_TRUE(bridge.revive()) << "an engine that works is left alone";
    EXPECT_EQ(fakes.started(), 5u);

    // It dies again for good, and this time no engine can be run at all.
    fakes.failFrom = 5;
    fakes.engine(4)->die();
    ASSERT_TRUE(waitUntil([&] { return !bridge.available(); }));
    EXPECT_EQ(bridge.fault(), EngineFault::CANNOT_START);
    EXPECT_FALSE(bridge.revive());
    EXPECT_EQ(bridge.fault(), EngineFault::CANNOT_START);
    EXPECT_NE(bridge.error().find("Cannot execute"), std::string::npos);
}

// The fault the player is told of is the one that made the bridge give the engine up.
TEST(EngineBridgeTest, TheFaultSaysWhatTheEngineDid) {
    struct Case {
        std::function<void(FakeEngine&)> configure;
        EngineFault fault;
    };
    const Case cases[] = {
        {[](FakeEngine& fake) { fake.bestMove = "e7e5"; }, EngineFault::ILLEGAL_MOVE},
        {[](FakeEngine& fake) { fake.die(); }, EngineFault::DIED},
        {[](FakeEngine& fake) { fake.floods = true; }, EngineFault::NOT_ANSWERING},
        {[](FakeEngine& fake) { fake.ignoreEverything = true; }, EngineFault::NOT_ANSWERING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engineFaultText(c.fault));
        FakeEngineFactory fakes;
        fakes.configure = [&](FakeEngine& fake, std::size_t) { c.configure(fake); };
        EngineBridge::Timeouts timeouts;
        timeouts.poll = 5ms;
        timeouts.searchSilence = 30ms;
        EngineBridge bridge(fakes.factory(), nullptr, timeouts);
        ASSERT_TRUE(bridge.start());
        bridge.execute_command("go movetime 100");
        ASSERT_TRUE(waitUntil([&] { return !bridge.available(); }));
        EXPECT_EQ(bridge.fault(), c.fault);
    }
}

TEST(EngineBridgeTest, SendsWhatWasAcceptedBeforeTheEngineStarted) {
    FakeEngineFactory fakes;
    EngineBridge bridge(fakes.factory(), nullptr);
    bridge.execute_command("setoption name Hash value 32");
    bridge.execute_command("position startpos moves c2c4");
    ASSERT_TRUE(bridge.start());
    EXPECT_EQ(
        fakes.engine(0)->received(),
        (std::vector<std::string>{"setoption name Hash value 32", "position startpos moves c2c4"}));
}

TEST(EngineBridgeTest, ReportsWhenNoEngineStarts) {
    FakeEngineFactory fakes;
    fakes.failFrom = 0;
    EngineBridge bridge(fakes.factory(), nullptr);
    EXPECT_FALSE(bridge.start());
    EXPECT_FALSE(bridge.available());
    EXPECT_NE(bridge.error().find("Cannot execute"), std::string::npos);
    bridge.execute_command("position startpos moves g1f3");
    bridge.execute_command("go depth 1");
    EXPECT_EQ(bridge.getFen(), "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1");
}

// Stockfish's own list, in part: what a bridge needs to put an engine's options back.
const std::vector<std::string> LISTED_OPTIONS = {
    "option name Threads type spin default 1 min 1 max 512",
    "option name Hash type spin default 16 min 1 max 33554432",
    "option name MultiPV type spin default 1 min 1 max 500",
    "option name Skill Level type spin default 20 min 0 max 20",
};

// A bridge that sleeps: the engine ends, the state stays, and a search starts a new engine with
// the options and the position, which is no fault and no restart.
TEST_F(BridgeFixture, ASleepingEngineIsStartedAgainByTheNextSearch) {
    startBridge();
    bridge->execute_command("setoption name Skill Level value 3");
    bridge->execute_command("position startpos moves e2e4");
    bridge->sleep();
    EXPECT_TRUE(bridge->asleep());
    EXPECT_FALSE(fakes.engine(0)->alive());
    EXPECT_TRUE(bridge->available());
    EXPECT_EQ(bridge->fault(), EngineFault::NONE);
    EXPECT_EQ(bridge->getFen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    bridge->execute_command("go depth 1", 7);
    ASSERT_TRUE(waitUntil([&] { return moveCount() == 1; }));
    EXPECT_FALSE(bridge->asleep());
    EXPECT_EQ(bridge->restarts(), 0);
    EXPECT_EQ(sent(1),
              (std::vector<std::string>{"uci", "setoption name Skill Level value 3", "isready",
                                        "position startpos moves e2e4", "go depth 1"}));
    EXPECT_EQ(tags, (std::vector<std::uint64_t>{7}));
}

// Started asleep, no engine runs until a search or wake() asks for one.
TEST(EngineBridgeTest, ABridgeStartedAsleepStartsItsEngineWhenAsked) {
    FakeEngineFactory fakes;
    EngineBridge bridge(fakes.factory(), nullptr);
    bridge.startAsleep();
    bridge.execute_command("uci");
    bridge.execute_command("setoption name Hash value 8");
    bridge.execute_command("position startpos moves c2c4");
    EXPECT_EQ(fakes.started(), 0u);
    EXPECT_TRUE(bridge.available());
    ASSERT_TRUE(bridge.wake());
    EXPECT_TRUE(bridge.wake()); // running already: nothing more
    EXPECT_EQ(fakes.started(), 1u);
    EXPECT_EQ(fakes.engine(0)->received(),
              (std::vector<std::string>{"uci", "setoption name Hash value 8", "isready",
                                        "position startpos moves c2c4"}));
    fakes.failFrom = 1;
    bridge.sleep();
    EXPECT_FALSE(bridge.wake());
    EXPECT_EQ(bridge.fault(), EngineFault::CANNOT_START);
}

// Without a search for idleSleep the engine goes to sleep by itself; never during one.
TEST_F(BridgeFixture, AnIdleEngineSleepsByItselfButNeverDuringASearch) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.holdSearches = true; };
    EngineBridge::Timeouts timeouts;
    timeouts.idleSleep = 60ms;
    timeouts.idlePoll = 5ms;
    startBridge(timeouts);
    bridge->execute_command("go infinite", 1);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(bridge->asleep());
    fakes.engine(0)->answerSearch();
    ASSERT_TRUE(waitUntil([&] { return moveCount() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return bridge->asleep(); }));
    EXPECT_FALSE(fakes.engine(0)->alive());
    EXPECT_EQ(bridge->fault(), EngineFault::NONE);
}

struct HandedBack {
    std::mutex mutex;
    std::shared_ptr<LineChannel> channel;
    EngineHeld held;
    EngineBridge::HandBack hook() {
        return [this](std::shared_ptr<LineChannel> c, const EngineHeld& h) {
            std::lock_guard lock(mutex);
            channel = std::move(c);
            held = h;
        };
    }
};

// An engine in working order goes back with what it holds and the lines that undo what its
// use changed; a use's own threads and hash are the next use's to set.
TEST_F(BridgeFixture, AWorkingEngineGoesBackWithTheLinesThatPutItsOptionsBack) {
    fakes.configure = [](FakeEngine& fake, std::size_t) { fake.options = LISTED_OPTIONS; };
    HandedBack back;
    bridge = std::make_unique<EngineBridge>(fakes.factory(), nullptr);
    bridge->setHandBack(back.hook());
    ASSERT_TRUE(bridge->start());
    bridge->execute_command("uci");
    bridge->configure({2, 32, 256, 3});
    bridge->execute_command("setoption name Hash value 8");
    ASSERT_TRUE(waitUntil([&] { return bridge->load().hashMb == 32; }));
    bridge->execute_command("isready");
    std::this_thread::sleep_for(50ms); // the option list is read
    bridge->sleep();
    std::lock_guard lock(back.mutex);
    ASSERT_NE(back.channel, nullptr);
    EXPECT_TRUE(back.channel->alive());
    EXPECT_EQ(back.held.peak.threads, 2);
    EXPECT_EQ(back.held.peak.hashMb, 32);
    EXPECT_EQ(back.held.resets, (std::vector<std::string>{"setoption name MultiPV value 1",
                                                          "setoption name Skill Level value 20"}));
}

// An engine that may still answer a search, or whose options cannot be put back, is closed.
TEST_F(BridgeFixture, AnEngineThatCannotGoBackWholeIsClosed) {
    const struct { bool listsOptions, searchOpen; } rows[] = {{false, false}, {true, true}};
    for (const auto& row : rows) {
        FakeEngineFactory local;
        local.configure = [&](FakeEngine& fake, std::size_t) {
            if (row.listsOptions) fake.options = LISTED_OPTIONS;
            fake.holdSearches = true;
            fake.ignoresStop = true;
        };
        HandedBack back;
        EngineBridge one(local.factory(), nullptr);
        one.setHandBack(back.hook());
        ASSERT_TRUE(one.start());
        one.execute_command("uci");
        one.execute_command("setoption name Skill Level value 3");
        if (row.searchOpen) {
            one.execute_command("go infinite", 1);
            one.execute_command("stop");
        }
        one.sleep();
        std::lock_guard lock(back.mutex);
        EXPECT_EQ(back.channel, nullptr) << row.listsOptions;
        EXPECT_FALSE(local.engine(0)->alive()) << row.listsOptions;
    }
}

} // namespace
