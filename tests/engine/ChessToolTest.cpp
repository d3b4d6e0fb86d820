#include "EngineTestSupport.h"
#include "RobotFixture.h"

#include "chess/Game.h"
#include "engine/AIRobot.h"
#include "engine/EngineLevel.h"

#include "engine/PositionTracker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string output; // standard output and error together
};

// Runs chess-tool with fixed, shell-safe arguments written by the tests themselves.
ToolRun runTool(const std::string& arguments) {
    const std::string command = CHESS_BINARY_DIR "/chess-tool " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ChessToolTest, FenReportsBadInput) {
    const struct {
        const char* arguments;
        int exitCode;
        const char* output;
    } rows[] = {
        {"fen startpos e2e4 e7e5", 0,
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2\n"},
        {"fen startpos e2e4 e2e4", 1, "error: illegal move e2e4\n"},
        {"fen startpos e7e8q", 1, "error: illegal move e7e8q\n"},
        {"fen '4k3/8/8/8/8/8/8/4K3 w - -'", 1, "error: invalid FEN 4k3/8/8/8/8/8/8/4K3 w - -\n"},
    };
    for (const auto& row : rows) {
        const ToolRun run = runTool(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.arguments;
        EXPECT_EQ(run.output, row.output) << row.arguments;
    }
    EXPECT_EQ(runTool("no-such-command").exitCode, 2);
    EXPECT_NE(runTool("help").output.find("chess-tool bestmove"), std::string::npos);
}

TEST(ChessToolTest, BestMovePrintsALegalMove) {
    REQUIRE_REAL_ENGINE();
    const ToolRun run = runTool("bestmove startpos e2e4 --level 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.output.rfind("bestmove ", 0), 0u) << run.output;
    engine::PositionTracker tracker;
    tracker.applyMove("e2e4");
    EXPECT_TRUE(tracker.isLegalMove(run.output.substr(9, run.output.size() - 10))) << run.output;

    const ToolRun mate =
        runTool("bestmove '6k1/5ppp/8/8/8/8/8/K2R4 w - - 0 1' --level 20 --movetime 200");
    EXPECT_EQ(mate.output, "bestmove d1d8\n");
    const ToolRun illegal = runTool("bestmove startpos e2e5 --level 1");
    EXPECT_EQ(illegal.exitCode, 1);
    EXPECT_EQ(illegal.output, "error: illegal move e2e5\n");
    const ToolRun noEngine = runTool("bestmove startpos --level 1 --engine /nonexistent/engine");
    EXPECT_EQ(noEngine.exitCode, 1);
    EXPECT_NE(noEngine.output.find("Cannot execute"), std::string::npos);
}

std::string movePrinted(const ToolRun& run) {
    const std::size_t end = run.output.find('\n');
    return run.output.rfind("bestmove ", 0) == 0 ? run.output.substr(9, end - 9) : "";
}

// The tool plays as the game: the rung's own choice, the same one again under the same seed.
TEST(ChessToolTest, BestMoveTakesRungNamesTimeControlsAndSeeds) {
    REQUIRE_REAL_ENGINE();
    const std::string position =
        "'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3'";
    engine::PositionTracker tracker;
    ASSERT_TRUE(tracker.setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"));
    for (const char* level : {"B1", "b2", "B4"}) {
        const ToolRun first = runTool("bestmove " + position + " --level " + level + " --seed 11");
        ASSERT_EQ(first.exitCode, 0) << first.output;
        EXPECT_TRUE(tracker.isLegalMove(movePrinted(first))) << first.output;
        const ToolRun again = runTool("bestmove " + position + " --level " + level + " --seed 11");
        EXPECT_EQ(again.output, first.output) << level;
    }
    const ToolRun clocked = runTool("bestmove startpos --level 1 --time '15 + 10' --show-time");
    ASSERT_EQ(clocked.exitCode, 0) << clocked.output;
    EXPECT_NE(clocked.output.find("\ntime "), std::string::npos) << clocked.output;

    const struct {
        const char* arguments;
        const char* error;
    } bad[] = {{"bestmove startpos --level B5", "error: bad level B5"},
               {"bestmove startpos --level B1 --movetime 100", "no --movetime"},
               {"bestmove startpos --time 7", "error: bad time control 7"},
               {"bestmove startpos --seed -1", "error: bad seed -1"},
               {"bestmove startpos --level", "error: bad value for --level"}};
    for (const auto& row : bad) {
        const ToolRun run = runTool(row.arguments);
        EXPECT_EQ(run.exitCode, 2) << row.arguments;
        EXPECT_NE(run.output.find(row.error), std::string::npos) << run.output;
    }
}

// A UCI engine that plays as a level, for matches against other engines.
TEST(ChessToolTest, LevelEngineSpeaksUci) {
    REQUIRE_REAL_ENGINE();
    const ToolRun run = runTool("level-engine --level B2 --seed 3 <<'EOF'\nuci\nisready\n"
                                "position startpos moves e2e4\ngo\nposition startpos moves e2e5\n"
                                "quit\nEOF");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.rfind("id name chess level B2\n", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("uciok\nreadyok\nbestmove "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("info string refused: position startpos moves e2e5"),
              std::string::npos)
        << run.output;
}

// The level engine is the game's robot: under one seed it plays the moves the robot plays when
// the game hands it the same game (a game as the game sends it, a position line as a match
// program does), at a rung and at the picked levels. Above them Stockfish's own skill draws its
// weaker moves from the time of day, in the game as in the tool.
TEST(ChessToolTest, TheLevelEnginePlaysTheGamesRobotsMoves) {
    REQUIRE_REAL_ENGINE();
    const std::vector<std::string> line = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4",
                                           "g8f6", "d2d3", "f8c5", "c2c3", "d7d6"};
    for (const char* level : {"B1", "B4", "3", "8"}) {
        SCOPED_TRACE(level);
        std::string input = "uci\nisready\nucinewgame\n";
        std::string moves;
        for (std::size_t plies = 0; plies <= line.size(); plies += 2) {
            input += "position startpos" + (moves.empty() ? "" : " moves" + moves) + "\ngo\n";
            if (plies < line.size()) moves += " " + line[plies] + " " + line[plies + 1];
        }
        const ToolRun tool = runTool(std::string("level-engine --level ") + level +
                                     " --seed 21 <<'EOF'\n" + input + "quit\nEOF");
        ASSERT_EQ(tool.exitCode, 0) << tool.output;
        std::vector<std::string> played;
        for (std::size_t at = tool.output.find("bestmove "); at != std::string::npos;
             at = tool.output.find("bestmove ", at + 1))
            played.push_back(tool.output.substr(at + 9, tool.output.find('\n', at) - at - 9));

        RecordingDelegate delegate;
        AIRobot robot;
        robot.setReplyPause(std::chrono::milliseconds(0));
        robot.setRungSeed(21);
        robot.setDelegate(&delegate);
        robot.initWithGameController();
        robot.setLevel(*levels::fromName(level));
        robot.command_to_engine("ucinewgame");
        chess::Game game;
        std::vector<std::string> robots;
        for (std::size_t plies = 0; plies <= line.size(); plies += 2) {
            robot.setGame(game);
            robot.setSearchClock({});
            robot.setEngineIsPlaying(true);
            robot.engineGo();
            robot.commitCommands();
            ASSERT_TRUE(waitUntil([&] { return delegate.count() == robots.size() + 1; }));
            robots.push_back(delegate.last().first);
            if (plies < line.size()) {
                ASSERT_TRUE(game.playUci(line[plies]));
                ASSERT_TRUE(game.playUci(line[plies + 1]));
            }
        }
        robot.setDelegate(nullptr);
        EXPECT_EQ(played, robots);
    }
}

} // namespace
