// The real program against engines that misbehave: a wrong first answer, silence, output
// without end. The game goes on, or tells the player, and never stalls unseen.
#include "support/ChessProcess.h"

#include "engine/EngineProcess.h"
#include "stage/UserDefault.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ChessProcess;

namespace {

const std::vector<std::string> START_GAME = {
    "idle 30", "tap-text Play Computer", "idle 10",       "tap-text 1 sec/move", "tap-text Play",
    "idle 10", "expect-scene GameScene", "tap-square e2", "tap-square e4"};

// Answers the handshake like an engine; "go" as the case says.
std::string fakeEngine(const std::string& onGo) {
    return "#!/bin/sh\n"
           "while read -r line; do\n"
           "  case \"$line\" in\n"
           "    uci) echo 'id name Fake'; echo uciok ;;\n"
           "    isready) echo readyok ;;\n"
           "    go*) " +
           onGo +
           " ;;\n"
           "  esac\n"
           "done\n";
}

// A zombie runs no more; it waits for whoever adopted it to collect it.
bool processIsZombie(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

class BadEngine : public testing::Test {
protected:
    fs::path work;

    void SetUp() override {
        work = fs::path(testing::TempDir()) /
               ("chess-bad-engine-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work / "data");
    }
    void TearDown() override { fs::remove_all(work); }

    std::string writeEngine(const std::string& text) {
        const fs::path path = work / "engine.sh";
        std::ofstream(path) << text;
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        return path.string();
    }

    ChessProcess start(const std::string& engine) {
        return ChessProcess({"--headless", "--size", "360x640", "--data-dir",
                             (work / "data").string(), "--engine", engine});
    }
};

// The first best move ever is illegal (a rook from a1, black to move); the engine that is
// started again is Stockfish.
TEST_F(BadEngine, AnIllegalFirstBestMoveStillGivesTheComputersMoveSoon) {
    const std::string stockfish = engine::EngineProcess::findEngine("");
    if (stockfish.empty()) GTEST_SKIP() << "no Stockfish";
    const std::string marker = (work / "answered-once").string();
    const std::string engine =
        writeEngine("#!/bin/sh\n"
                    "if [ -e '" +
                    marker + "' ]; then exec '" + stockfish +
                    "'; fi\n"
                    "touch '" +
                    marker + "'\n" + fakeEngine("echo 'bestmove a1a8'").substr(10));
    ChessProcess chess = start(engine);
    const std::string shown = chess.send(START_GAME);
    EXPECT_EQ(shown.find("error"), std::string::npos) << shown;
    const auto began = std::chrono::steady_clock::now();
    const std::string answered = chess.send({"idle 20", "dump"});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_EQ(answered.find("error"), std::string::npos) << answered;
    EXPECT_LT(seconds, 20);
    EXPECT_TRUE(fs::exists(marker));
    // Black has moved: the last-move marks are on a black piece's squares, and it is white's
    // turn, so white can move again.
    EXPECT_EQ(chess.send({"tap-square d2", "tap-square d4", "idle 20"}).find("error"),
              std::string::npos);
    chess.closeInput();
    EXPECT_EQ(chess.waitForExit(20s), 0) << chess.errors();
    stage::UserDefault store((work / "data" / "UserDefault.sqlite").string());
    const std::string record = store.getStringForKey("SAVE_DATA");
    const size_t at = record.find("\"GAME_STR\":\"0e2e4,");
    ASSERT_NE(at, std::string::npos) << record;
    const std::string game = record.substr(at + 12, record.find('"', at + 12) - at - 12);
    EXPECT_EQ(std::count(game.begin(), game.end(), ','), 4) << game;
    EXPECT_EQ(game.find("a1a8"), std::string::npos) << game;
}

// Silent, or talking on without an answer past the search's second: told within ten seconds.
TEST_F(BadEngine, AnEngineThatDoesNotAnswerIsReportedWithinTenSeconds) {
    for (const char* onGo :
         {":", "while :; do echo 'info depth 1 score cp 0 nodes 1 pv e7e5'; sleep 0.2; done"}) {
        SCOPED_TRACE(onGo);
        fs::remove_all(work / "data");
        fs::create_directories(work / "data");
        ChessProcess chess = start(writeEngine(fakeEngine(onGo)));
        EXPECT_EQ(chess.send(START_GAME).find("error"), std::string::npos);
        // While the engine is asked, frames keep to real time.
        const std::string shown = chess.send(
            {"wait 8", "expect-text The computer player is not answering. Trying again..."});
        EXPECT_EQ(shown.find("error"), std::string::npos) << shown;
        chess.closeInput();
        EXPECT_EQ(chess.waitForExit(20s), 0) << chess.errors();
    }
}

// An engine that dies at every search of its first four starts is given up; a new game, a
// resumed game or the player's Try again starts it again, and the computer answers at once.
TEST_F(BadEngine, AnEngineGivenUpComesBackForANewGameAResumeOrTryAgain) {
    const struct {
        const char* way;
        std::vector<std::string> commands;
    } ways[] = {
        {"Try again", {"tap-text Try again"}},
        // The new-match button, then the player's first move again.
        {"New Game",
         {"tap 672 2428.8", "idle 10", "tap-text Yes", "idle 10", "tap-square e2",
          "tap-square e4"}},
        // Home, then the menu's button resumes the game at the computer's turn.
        {"resume",
         {"tap 1072 2428.8", "idle 10", "expect-scene MenuScene", "tap-text Play Computer",
          "idle 10", "expect-scene GameScene"}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        const fs::path folder = work / way.way;
        fs::create_directories(folder / "data");
        const std::string count = (folder / "starts").string();
        const std::string engine = writeEngine(
            "#!/bin/sh\n"
            "n=$(cat '" +
            count + "' 2>/dev/null || echo 0); n=$((n+1)); echo $n > '" + count + "'\n" +
            fakeEngine("[ $n -le 4 ] && exit 0; echo 'bestmove e7e5'").substr(10));
        ChessProcess chess({"--headless", "--size", "360x640", "--data-dir",
                            (folder / "data").string(), "--engine", engine});
        EXPECT_EQ(chess.send(START_GAME).find("error"), std::string::npos);
        const std::string told = chess.send(
            {"idle 10", "wait 0.5", "expect-text The computer player quit unexpectedly."});
        EXPECT_EQ(told.find("error"), std::string::npos) << told;
        const auto began = std::chrono::steady_clock::now();
        std::vector<std::string> commands = way.commands;
        commands.insert(commands.end(), {"idle 20", "expect-text 1. e4 e5"});
        const std::string answered = chess.send(commands);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_EQ(answered.find("error"), std::string::npos) << answered;
        EXPECT_FALSE(chess.send({"expect-text Try again"}).find("error") == std::string::npos)
            << "the notice has gone";
        std::printf("%s: the computer moved %.2f s after it\n", way.way, seconds);
        std::ifstream starts(count);
        int started = 0;
        starts >> started;
        EXPECT_EQ(started, 5);
        chess.closeInput();
        EXPECT_EQ(chess.waitForExit(20s), 0) << chess.errors();
    }
}

// An engine that never reads its input ends with the game, whether the game ends as it should
// or is killed.
TEST_F(BadEngine, AnEngineThatNeverReadsEndsWithTheGame) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ended");
        const fs::path pidFile = work / "engine.pid";
        fs::remove(pidFile);
        ChessProcess chess =
            start(writeEngine("#!/bin/sh\necho $$ > '" + pidFile.string() + "'\nexec sleep 600\n"));
        // The engine starts with the game against it.
        EXPECT_EQ(chess.send({"idle 30", "tap-text Play Computer", "idle 10", "tap-text Play"})
                      .find("error"),
                  std::string::npos);
        pid_t engine = 0;
        for (int i = 0; i < 500 && engine == 0; ++i) {
            std::ifstream(pidFile) >> engine;
            if (engine == 0) std::this_thread::sleep_for(10ms);
        }
        ASSERT_GT(engine, 0) << "the engine was started";
        if (killed) {
            chess.signal(SIGKILL); // as a crash: no cleanup at all
            chess.waitForExit(20s);
        } else {
            chess.closeInput();
            EXPECT_EQ(chess.waitForExit(20s), 0) << chess.errors();
        }
        bool gone = false;
        for (int i = 0; i < 500 && !gone; ++i) {
            gone = ::kill(engine, 0) != 0 || processIsZombie(engine);
            if (!gone) std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(gone) << "engine " << engine << " outlived the game";
    }
}

// Like `cat /dev/zero` as the engine: the program's memory stays small, the engine is given up
// and the player is told; the board still takes moves.
TEST_F(BadEngine, OutputWithoutEndIsCappedAndTheEngineGivenUp) {
    ChessProcess chess = start(writeEngine("#!/bin/sh\nexec cat /dev/zero\n"));
    EXPECT_EQ(chess.send(START_GAME).find("error"), std::string::npos);
    const std::string shown =
        chess.send({"wait 5", "expect-text The computer player stopped answering."});
    EXPECT_EQ(shown.find("error"), std::string::npos) << shown;
    std::ifstream status("/proc/" + std::to_string(chess.pid()) + "/status");
    long rssKb = 0;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) rssKb = std::stol(line.substr(6));
    EXPECT_GT(rssKb, 0);
    EXPECT_LT(rssKb, 400 * 1024) << "kB resident";
    chess.closeInput();
    EXPECT_EQ(chess.waitForExit(20s), 0) << chess.errors();
}

} // namespace
