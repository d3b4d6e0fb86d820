#include "support/ReviewFixtures.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedEngine.h"

#include "analysis/GameFiles.h"
#include "analysis/ReviewFile.h"
#include "analysis/ReviewPgn.h"
#include "analysis/ReviewService.h"
#include "chess/Fen.h"
#include "engine/EngineProcess.h"
#include "stage/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using analysis::ReviewService;
using analysis::ReviewStatus;
using State = analysis::ReviewStatus::State;
using namespace reviewtest;
using namespace std::chrono_literals;

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scholar's mate as the game screen writes it.
const char* SCHOLARS_MATE_FILE =
    "[Event \"Two-player game\"]\n[Site \"?\"]\n[Date \"2024.05.01\"]\n"
    "[Round \"-\"]\n[White \"?\"]\n[Black \"?\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# {White wins by checkmate} "
    "1-0\n\n";

// The scholar's mate in a file of the game's own, in the games folder of a data folder of the
// test's: a review is written into it.
std::string ownGameFile(const std::string& test) {
    stage::FileUtils::getInstance()->setWritablePath(testsupport::scratchFolder(test));
    std::filesystem::create_directories(analysis::gamesFolder());
    const std::string path = analysis::gamesFolder() + "2024-05-01_12-00-00_two-players.pgn";
    std::ofstream(path) << SCHOLARS_MATE_FILE;
    return path;
}

struct ServiceFixture : ::testing::Test {
    ScriptedEngines engines;
    std::string path;
    std::unique_ptr<ReviewService> service;

    void SetUp() override {
        const chess::Game game = gameOf(SCHOLARS_MATE);
        // The engine sees 3...Nf6 allow the mate, as Stockfish does.
        engines.script[chess::writeFen(game.positionAt(5))] = {"cp 30", "g7g6 h5f3"};
        engines.script[chess::writeFen(game.positionAt(6))] = {"mate 1", "h5f7"};
        path = ownGameFile(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void startService() {
        service = std::make_unique<ReviewService>(engines.factory(), analysis::ReviewEffort{});
        service->start(path, *analysis::readPgnFile(path));
    }
    bool reaches(State state) {
        return eventually([&] { return service->status().state == state; });
    }
};

TEST_F(ServiceFixture, ReviewsEveryPositionAndWritesTheReviewIntoTheFile) {
    startService();
    ASSERT_TRUE(reaches(State::Done));
    const ReviewStatus status = service->status();
    EXPECT_TRUE(status.saved) << status.saveProblem;
    EXPECT_EQ(status.done, 7u);
    EXPECT_EQ(status.total, 7u);
    EXPECT_EQ(engines.last()->searches(), 7); // the mate needs no engine
    EXPECT_EQ(status.review.verdict(5).judgement, analysis::Judgement::Blunder);
    EXPECT_EQ(status.review.verdict(6).judgement, analysis::Judgement::Best);
    // Black's +0.30 is White's -0.30; the better move's line is a variation; lines may break
    // inside comments.
    EXPECT_EQ(status.savedPath, path);
    std::string text = readWhole(path);
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_NE(text.find("3. Bc4 {[%eval -0.30]} (3. Kd1 {[%eval 0.00]}) 3... Nf6 $4 {[%eval #1]} "
                        "(3... g6 {[%eval -0.30]} 4. Qf3) 4. Qxf7#"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("{White wins by checkmate}"), std::string::npos) << text;
    EXPECT_NE(text.find("[WhiteAccuracy \""), std::string::npos) << text;
    // Reopened, the file is a complete review: nothing to ask the engine.
    const analysis::GameReview reopened = analysis::reviewOfPgn(*analysis::readPgnFile(path));
    EXPECT_TRUE(reopened.complete());
    EXPECT_EQ(reopened.verdict(5).judgement, analysis::Judgement::Blunder);
}

TEST_F(ServiceFixture, TheEngineIsAskedAtAFixedNodeBudgetOnOneThreadWithASmallHash) {
    startService();
    ASSERT_TRUE(reaches(State::Done));
    const std::vector<std::string> sent = engines.last()->received();
    const std::vector<std::string> opening(sent.begin(), sent.begin() + 6);
    EXPECT_EQ(opening, (std::vector<std::string>{"uci", "setoption name Threads value 1",
                                                 "setoption name Hash value 8", "isready",
                                                 "ucinewgame", "position startpos"}));
    EXPECT_NE(std::find(sent.begin(), sent.end(),
                        "position startpos moves e2e4 e7e5 d1h5 b8c6 "
                        "f1c4 g8f6"),
              sent.end());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "go nodes 150000"), 7);
}

TEST_F(ServiceFixture, CancellingHalfwayLeavesTheFileAsItWas) {
    engines.holdSearches = true;
    const std::string before = readWhole(path);
    startService();
    ASSERT_TRUE(eventually([&] { return engines.last() && engines.last()->searches() == 1; }));
    engines.last()->answerSearch();
    ASSERT_TRUE(eventually([&] { return engines.last()->searches() == 2; }));
    EXPECT_EQ(service->status().done, 1u);
    EXPECT_TRUE(service->cancel());
    EXPECT_EQ(service->status().state, State::Cancelled);
    // The engine is let go at once: the held search is stopped, not waited for.
    ASSERT_TRUE(eventually([&] { return !engines.last()->alive(); }));
    EXPECT_EQ(readWhole(path), before);
    EXPECT_FALSE(service->busy());
    EXPECT_FALSE(service->cancel());
}

TEST_F(ServiceFixture, ANewGameReplacesTheReviewUnderWayAndTheSameGameGoesOn) {
    engines.holdSearches = true;
    startService();
    ASSERT_TRUE(eventually([&] { return engines.last() && engines.last()->searches() == 1; }));
    const std::uint64_t version = service->version();
    service->start(path, *analysis::readPgnFile(path)); // the same game: goes on
    EXPECT_EQ(service->version(), version);
    const std::string other = testsupport::scratchFolder("other") + "other.pgn";
    std::ofstream(other) << "[Event \"?\"]\n\n1. d4 d5 *\n";
    const std::string otherBefore = readWhole(other);
    service->start(other, *analysis::readPgnFile(other));
    EXPECT_EQ(service->status().path, other);
    ASSERT_TRUE(eventually([&] { return engines.started() == 2; }));
    engines.last()->holdSearches = false;
    engines.last()->answerSearch();
    ASSERT_TRUE(reaches(State::Done));
    EXPECT_EQ(readWhole(path), SCHOLARS_MATE_FILE); // the first game's file untouched
    // A file the game did not write stays as it was; its review is a new game file.
    EXPECT_EQ(readWhole(other), otherBefore);
    const std::string copy = service->status().savedPath;
    EXPECT_EQ(copy.rfind(analysis::gamesFolder(), 0), 0u) << copy;
    EXPECT_NE(readWhole(copy).find("[%eval"), std::string::npos) << readWhole(copy);
}

TEST_F(ServiceFixture, OnlyTheMissingPositionsAreAskedFor) {
    chess::PgnGame pgn = *analysis::readPgnFile(path);
    // Evaluations with their lines, as an earlier review wrote them.
    const char* lines[] = {"e4", "e5", "Qh5", "Nc6", "Bc4", "g6"};
    pgn.line.comments = {"[%eval 0.20] [%best e4]"};
    for (std::size_t i = 0; i < 5; ++i)
        pgn.line.moves[i].comments = {"[%eval 0.10] [%best " + std::string(lines[i + 1]) + "]"};
    service = std::make_unique<ReviewService>(engines.factory(), analysis::ReviewEffort{});
    service->start(path, pgn);
    ASSERT_TRUE(reaches(State::Done));
    EXPECT_EQ(engines.last()->searches(), 1); // position 6 alone
    EXPECT_EQ(service->status().total, 7u);
}

TEST_F(ServiceFixture, NoEngineIsAFailureWithTheFileAsItWas) {
    engines.failToStart = true;
    startService();
    ASSERT_TRUE(reaches(State::Failed));
    EXPECT_NE(service->status().error.find("Cannot execute"), std::string::npos);
    EXPECT_EQ(readWhole(path), SCHOLARS_MATE_FILE);
}

TEST_F(ServiceFixture, AnEngineThatDiesForGoodIsAFailure) {
    engines.holdSearches = true;
    startService();
    ASSERT_TRUE(eventually([&] { return engines.last() && engines.last()->searches() == 1; }));
    engines.failToStart = true; // no engine comes back
    engines.last()->die();
    ASSERT_TRUE(reaches(State::Failed));
    EXPECT_EQ(readWhole(path), SCHOLARS_MATE_FILE);
}

// An engine that goes quiet in a search and does not answer its stop either: the screen hears
// of it within a moment, and the review ends with what happened instead of waiting forever.
TEST_F(ServiceFixture, AStalledEngineIsReportedAndTheReviewEndsWithAReason) {
    engines.holdSearches = engines.ignoresStop = true;
    analysis::ReviewEffort effort;
    effort.searchLimit = 100ms; // the review's own stop, which the engine ignores
    engine::EngineBridge::Timeouts timeouts;
    timeouts.poll = 5ms;
    timeouts.noticeSilence = 50ms;
    timeouts.searchSilence = timeouts.searchOverrun = 300ms;
    service = std::make_unique<ReviewService>(engines.factory(), effort, timeouts);
    service->start(path, *analysis::readPgnFile(path));
    ASSERT_TRUE(eventually([&] { return service->status().stalled; }));
    EXPECT_EQ(service->status().state, State::Running);
    ASSERT_TRUE(reaches(State::Failed));
    const ReviewStatus status = service->status();
    EXPECT_EQ(status.fault, engine::EngineFault::NOT_ANSWERING);
    EXPECT_FALSE(status.stalled);
    EXPECT_EQ(engines.started(), 4u);
    // Every engine started again was asked again, the stopped search too.
    for (std::size_t i = 0; i < engines.started(); ++i)
        EXPECT_GE(engines.at(i)->searches(), 1) << "engine " << i;
    EXPECT_EQ(readWhole(path), SCHOLARS_MATE_FILE);
}

// A review that fails says what the engine did, not that it could not be started.
TEST_F(ServiceFixture, AFailedReviewSaysWhatTheEngineDid) {
    struct Case {
        const char* name;
        std::function<void(ScriptedEngines&)> engine;
        engine::EngineFault fault;
    };
    const Case cases[] = {
        {"no engine", [](ScriptedEngines& e) { e.failToStart = true; },
         engine::EngineFault::CANNOT_START},
        {"an illegal move",
         [](ScriptedEngines& e) {
             e.script[std::string(chess::START_FEN)] = {"cp 20", "a1a8"};
         },
         engine::EngineFault::ILLEGAL_MOVE},
        {"an engine that dies at once",
         [](ScriptedEngines& e) {
             e.configure = [](ScriptedEngine& one, std::size_t) { one.die(); };
         },
         engine::EngineFault::DIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEngines faulty;
        c.engine(faulty);
        ReviewService review(faulty.factory(), analysis::ReviewEffort{});
        review.start(path, *analysis::readPgnFile(path));
        ASSERT_TRUE(eventually([&] { return review.status().state == State::Failed; }));
        EXPECT_EQ(review.status().fault, c.fault);
        EXPECT_EQ(readWhole(path), SCHOLARS_MATE_FILE);
    }
}

TEST_F(ServiceFixture, AFileThatChangedMeanwhileIsNotOverwritten) {
    engines.holdSearches = true;
    startService();
    ASSERT_TRUE(eventually([&] { return engines.last() && engines.last()->searches() == 1; }));
    // The game was taken back and went on: the file holds another game now.
    const std::string changed = "[Event \"?\"]\n\n1. e4 e5 2. Nf3 *\n";
    std::ofstream(path) << changed;
    engines.last()->holdSearches = false;
    engines.last()->answerSearch();
    ASSERT_TRUE(reaches(State::Done));
    EXPECT_FALSE(service->status().saved);
    EXPECT_EQ(readWhole(path), changed);
}

TEST_F(ServiceFixture, AGameInNoFileIsReviewedAndNotSaved) {
    service = std::make_unique<ReviewService>(engines.factory(), analysis::ReviewEffort{});
    service->start("", *analysis::readPgnFile(path));
    ASSERT_TRUE(reaches(State::Done));
    EXPECT_FALSE(service->status().saved);
    EXPECT_TRUE(service->status().review.complete());
}

// The real engine on the scholar's mate, at the default effort.
TEST(ReviewServiceStockfishTest, TheScholarsMateBlunderIsFoundByStockfish) {
    if (engine::EngineProcess::findEngine("").empty()) GTEST_SKIP() << "no stockfish installed";
    const std::string path = ownGameFile("stockfish");
    ReviewService service;
    service.start(path, *analysis::readPgnFile(path));
    ASSERT_TRUE(eventually([&] { return service.status().state == State::Done; }));
    const ReviewStatus status = service.status();
    EXPECT_EQ(status.review.verdict(5).judgement, analysis::Judgement::Blunder);
    EXPECT_EQ(status.review.verdict(6).judgement, analysis::Judgement::Best);
    EXPECT_EQ(status.review.eval(6)->score, analysis::Score::mateIn(1));
    EXPECT_TRUE(status.saved) << status.saveProblem;
    EXPECT_NE(readWhole(path).find("Nf6 $4"), std::string::npos) << readWhole(path);
}

} // namespace
