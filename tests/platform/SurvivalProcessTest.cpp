// A game against the computer survives whatever ends the program: a quit signal while it waits
// for input or runs a command, and a kill, which loses at most the ply in flight.
#include "support/ChessProcess.h"
#include "support/SilentDisplay.h"

#include "engine/PositionTracker.h"
#include "stage/UserDefault.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ChessProcess;

namespace {

// One minute each (the time control "1", tapped by place: the engine level "1" shares its text),
// so that the engine answers within a second or two, with clocks that count down.
const std::vector<std::string> START_GAME = {
    "idle 30", "tap-text Play Computer", "idle 10", "tap 720 2381", "tap-text Play",
    "idle 10", "expect-scene GameScene"};

struct StoredGame {
    std::string moves;
    int whiteTime = 0, blackTime = 0;
};

// "m:ss" clock labels of a dump, white's first, in seconds.
std::vector<int> clockSeconds(const std::string& dump) {
    static const std::regex clock("text=\"([0-9]+):([0-9]{2})\"");
    std::vector<int> out;
    for (std::sregex_iterator it(dump.begin(), dump.end(), clock), end; it != end; ++it)
        out.push_back(std::stoi((*it)[1]) * 60 + std::stoi((*it)[2]));
    return out;
}

size_t plies(const std::string& stored) {
    return size_t(std::count(stored.begin(), stored.end(), ','));
}

// g1f3 when it is legal after the stored moves ("0e2e4,c7c6,"), else the first legal move: the
// engine's reply may give check.
std::string nextMove(const std::string& stored) {
    engine::PositionTracker position;
    std::stringstream moves(stored.substr(1));
    for (std::string move; std::getline(moves, move, ',');)
        position.applyMove(move);
    if (position.isLegalMove("g1f3")) return "g1f3";
    const std::vector<std::string> legal = position.legalMoves();
    return legal.empty() ? "g1f3" : legal.front();
}

class Survival : public testing::Test {
protected:
    fs::path data;

    void SetUp() override {
        data = fs::path(testing::TempDir()) /
               ("chess-survival-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }

    std::vector<std::string> headless() const {
        return {"--headless", "--size", "360x640", "--data-dir", data.string()};
    }

    // The user record as the next start reads it.
    StoredGame stored() const {
        stage::UserDefault store((data / "UserDefault.sqlite").string());
        rapidjson::Document record;
        record.Parse(store.getStringForKey("SAVE_DATA").c_str());
        StoredGame game;
        if (!record.IsObject()) return game;
        if (record.HasMember("GAME_STR") && record["GAME_STR"].IsString())
            game.moves = record["GAME_STR"].GetString();
        if (record.HasMember("WHITE_REMAIN_TIME_KEY") && record["WHITE_REMAIN_TIME_KEY"].IsInt())
            game.whiteTime = record["WHITE_REMAIN_TIME_KEY"].GetInt();
        if (record.HasMember("BLACK_REMAIN_TIME_KEY") && record["BLACK_REMAIN_TIME_KEY"].IsInt())
            game.blackTime = record["BLACK_REMAIN_TIME_KEY"].GetInt();
        return game;
    }

    // Two full moves, e2e4 and d2d4 with the engine's replies, then a second on the player's
    // clock: a position that stays as it is until the player moves. Returns the clocks shown.
    std::vector<int> playTwoFullMoves(ChessProcess& chess) {
        EXPECT_EQ(chess.send(START_GAME).find("error"), std::string::npos);
        EXPECT_EQ(chess
                      .send({"tap-square e2", "tap-square e4", "idle 30", "tap-square d2",
                             "tap-square d4", "idle 30", "wait 1"})
                      .find("error"),
                  std::string::npos);
        const std::vector<int> clocks = clockSeconds(chess.send({"dump"}));
        // Stored per ply already, before anything ends the program.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (plies(stored().moves) < 4 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
        EXPECT_EQ(plies(stored().moves), 4u) << stored().moves;
        return clocks;
    }

    // The next start: "Play Computer" opens the stored game with its clocks, and it goes on.
    void expectResumed(const StoredGame& before, const std::vector<int>& clocks) {
        ChessProcess next(headless());
        const std::string shown =
            next.send({"idle 30", "tap-text Play Computer", "expect-scene GameScene", "dump"});
        EXPECT_EQ(shown.find("error"), std::string::npos) << shown;
        const std::vector<int> resumed = clockSeconds(shown);
        ASSERT_EQ(resumed.size(), 2u);
        ASSERT_EQ(clocks.size(), 2u);
        for (int i : {0, 1})
            EXPECT_LE(std::abs(resumed[size_t(i)] - clocks[size_t(i)]), 1) << "clock " << i;
        const std::string move = nextMove(before.moves);
        next.send({"idle 30", "tap-square " + move.substr(0, 2), "tap-square " + move.substr(2, 2),
                   "idle 30"});
        next.closeInput();
        EXPECT_EQ(next.waitForExit(20s), 0);
        const std::string moves = stored().moves;
        EXPECT_EQ(moves.rfind(before.moves + move + ",", 0), 0u)
            << moves << " after " << before.moves;
        EXPECT_EQ(plies(moves), plies(before.moves) + 2) << moves;
    }
};

class QuitSignal : public Survival, public testing::WithParamInterface<int> {};

TEST_P(QuitSignal, WhileWaitingForInputSavesTheGameAndExitsZero) {
    ChessProcess chess(headless());
    ASSERT_TRUE(chess.started());
    const std::vector<int> clocks = playTwoFullMoves(chess);
    chess.signal(GetParam());
    EXPECT_EQ(chess.waitForExit(10s), 0) << chess.errors();
    const StoredGame game = stored();
    EXPECT_EQ(plies(game.moves), 4u) << game.moves;
    EXPECT_EQ(game.moves.rfind("0e2e4,", 0), 0u) << game.moves;
    EXPECT_NE(game.moves.find(",d2d4,"), std::string::npos) << game.moves;
    EXPECT_GT(game.whiteTime, 1);
    EXPECT_GT(game.blackTime, 1);
    expectResumed(game, clocks);
}

// Between two players, whose clocks count up, so that a long wait changes nothing but time.
TEST_P(QuitSignal, DuringARunningCommandStopsItSavesAndExitsZero) {
    ChessProcess chess(headless());
    ASSERT_TRUE(chess.started());
    const std::string shown =
        chess.send({"idle 30", "tap-text Two Players", "idle 10", "tap-square e2", "tap-square e4",
                    "idle 10", "tap-square e7", "tap-square e5", "idle 10"});
    EXPECT_EQ(shown.find("error"), std::string::npos) << shown;
    chess.sendWithoutWaiting("wait 600\n");
    std::this_thread::sleep_for(300ms);
    chess.signal(GetParam());
    EXPECT_EQ(chess.waitForExit(10s), 0) << chess.errors();
    stage::UserDefault store((data / "UserDefault.sqlite").string());
    EXPECT_NE(store.getStringForKey("SAVE_DATA").find("\"TWOPLAYER_STR\":\"0e2e4,e7e5,\""),
              std::string::npos);
}

// A start that hangs (here on a display that never answers): nothing can be saved yet, and the
// signal ends the program at once, the first time.
TEST_P(QuitSignal, DuringAStartThatHangsEndsTheProgram) {
    const testsupport::SilentDisplay display;
    ASSERT_TRUE(display.listening());
    ChessProcess chess({"--data-dir", data.string()},
                       {"DISPLAY=" + display.name(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    ASSERT_TRUE(chess.started());
    std::this_thread::sleep_for(500ms);
    chess.signal(GetParam());
    EXPECT_EQ(chess.waitForExit(3s), std::nullopt);
    EXPECT_EQ(chess.endingSignal(), GetParam()) << chess.errors();
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

TEST_F(Survival, AKillAfterTwoFullMovesLosesAtMostTheLastPly) {
    ChessProcess chess(headless());
    ASSERT_TRUE(chess.started());
    chess.send(START_GAME);
    chess.send(
        {"tap-square e2", "tap-square e4", "idle 30", "tap-square d2", "tap-square d4", "idle 30"});
    chess.signal(SIGKILL);
    chess.waitForExit(10s);
    const StoredGame game = stored();
    EXPECT_GE(plies(game.moves), 3u) << game.moves;
    EXPECT_LE(plies(game.moves), 4u) << game.moves;
    EXPECT_NE(game.moves.find(",d2d4,"), std::string::npos) << game.moves;
}

// The FEN the game copies, from the output of a "Copy FEN" and "clipboard".
std::string copiedFen(ChessProcess& chess) {
    const std::string out = chess.send({"tap-text Copy FEN", "clipboard"});
    std::istringstream lines(out);
    std::string last;
    for (std::string line; std::getline(lines, line);)
        if (line != "ok" && line.rfind("error", 0) != 0) last = line;
    return last;
}

// A game against the computer from a position set up in the editor (the rook and the king
// against the king, one minute each) goes on after home, after a restart and after a kill,
// from the same position with the same clocks.
TEST_F(Survival, AGameFromASetUpPositionResumesAfterHomeRestartAndKill) {
    const std::string start = "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1";
    std::string fen;
    std::vector<int> clocks;
    {
        ChessProcess chess(headless());
        const std::string shown = chess.send({"idle 30",
                                              "tap-text Play Computer",
                                              "idle 10",
                                              "tap 720 2381",
                                              "tap-text Set Up Board",
                                              "idle",
                                              "expect-scene BoardPositionScene",
                                              "set-clipboard \"" + start + "\"",
                                              "tap 138 2429",
                                              "wait 3",
                                              "tap 440 2429",
                                              "idle 10",
                                              "expect-scene SelectGameScene",
                                              "tap-text Play",
                                              "idle 10",
                                              "expect-scene GameScene",
                                              "tap-square a1",
                                              "tap-square a2",
                                              "idle 30",
                                              "wait 1"});
        ASSERT_EQ(shown.find("error"), std::string::npos) << shown;
        fen = copiedFen(chess);
        ASSERT_NE(fen.rfind("4k3/8/8/8/8/8/R7/4K3 b", 0), 0u) << "the engine has answered: " << fen;
        clocks = clockSeconds(chess.send({"dump"}));
        // Home, and "Play Computer" goes back to the game, not to the setup screen.
        const std::string back =
            chess.send({"tap 1072 2428.8", "idle 10", "expect-scene MenuScene",
                        "tap-text Play Computer", "idle 10", "expect-scene GameScene"});
        ASSERT_EQ(back.find("error"), std::string::npos) << back;
        EXPECT_EQ(copiedFen(chess), fen);
        chess.closeInput();
        ASSERT_EQ(chess.waitForExit(10s), 0) << chess.errors();
    }
    {
        rapidjson::Document record;
        stage::UserDefault store((data / "UserDefault.sqlite").string());
        record.Parse(store.getStringForKey("SAVE_DATA").c_str());
        ASSERT_TRUE(record.IsObject() && record.HasMember("GAME_START_FEN"));
        EXPECT_EQ(std::string(record["GAME_START_FEN"].GetString())
                      .rfind("4k3/8/8/8/8/8/8/R3K3 w Q - 0 ", 0),
                  0u);
    }
    std::string next;
    {
        // A restart: the same game, the same clocks; then one more move and a kill.
        ChessProcess chess(headless());
        const std::string shown =
            chess.send({"idle 30", "tap-text Play Computer", "idle 10", "expect-scene GameScene"});
        ASSERT_EQ(shown.find("error"), std::string::npos) << shown;
        EXPECT_EQ(copiedFen(chess), fen);
        const std::vector<int> resumed = clockSeconds(chess.send({"dump"}));
        ASSERT_EQ(resumed.size(), 2u);
        ASSERT_EQ(clocks.size(), 2u);
        for (int i : {0, 1})
            EXPECT_LE(std::abs(resumed[size_t(i)] - clocks[size_t(i)]), 1) << "clock " << i;
        engine::PositionTracker position;
        ASSERT_TRUE(position.setFen(fen));
        const std::string move = position.legalMoves().front();
        chess.send({"tap-square " + move.substr(0, 2), "tap-square " + move.substr(2, 2), "idle 30",
                    "wait 1"});
        next = copiedFen(chess);
        EXPECT_NE(next, fen);
        chess.signal(SIGKILL);
        chess.waitForExit(10s);
    }
    ChessProcess chess(headless());
    const std::string shown =
        chess.send({"idle 30", "tap-text Play Computer", "idle 10", "expect-scene GameScene"});
    ASSERT_EQ(shown.find("error"), std::string::npos) << shown;
    EXPECT_EQ(copiedFen(chess), next);
}

TEST_F(Survival, TheEndOfTheInputLeavesTheAppAsClosingTheWindowDoes) {
    ChessProcess chess(headless());
    ASSERT_TRUE(chess.started());
    const std::vector<int> clocks = playTwoFullMoves(chess);
    chess.closeInput();
    EXPECT_EQ(chess.waitForExit(10s), 0) << chess.errors();
    expectResumed(stored(), clocks);
}

// The data folder turns read-only after a game was saved (permissions stand in for a read-only
// mount): the game starts, resumes that game, and says once that it cannot save.
TEST_F(Survival, AReadOnlyDataFolderStillResumesTheSavedGame) {
    {
        ChessProcess chess(headless());
        playTwoFullMoves(chess);
        chess.closeInput();
        ASSERT_EQ(chess.waitForExit(10s), 0) << chess.errors();
    }
    const StoredGame saved = stored();
    ASSERT_EQ(plies(saved.moves), 4u) << saved.moves;
    for (const auto& entry : fs::directory_iterator(data))
        fs::permissions(entry.path(),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    {
        ChessProcess chess(headless(), {}, true);
        const std::string shown =
            chess.send({"idle 30",
                        "expect-text Progress cannot be saved: the data folder is full "
                        "or read-only.",
                        "tap-text Play Computer", "expect-scene GameScene", "idle 30"});
        EXPECT_EQ(shown.find("error"), std::string::npos) << shown;
        chess.closeInput();
        EXPECT_EQ(chess.waitForExit(10s), 0);
        EXPECT_NE(chess.errors().find("progress will not be saved"), std::string::npos);
    }
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(stored().moves, saved.moves) << "nothing was written";
}

} // namespace
