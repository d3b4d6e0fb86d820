// Reading PGN files: a 4 MB file of lichess-style games (clocks and evals after every move, a
// variation on every tenth) read whole, and the same games streamed from a 40 MB file a game at
// a time; the time per megabyte and the memory each holds. Then the written text read back.
#include "chess/MoveGen.h"
#include "chess/Pgn.h"
#include "chess/San.h"
#include "chess/Uci.h"

#include "ChildMemory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using benchmemory::resetPeakMemory;
using benchmemory::statusMiB;

using Clock = std::chrono::steady_clock;

const char* const GAME_40 =
    "e2e4 c7c5 d2d4 c5d4 g1f3 d7d6 d1d4 b8c6 d4e3 g8f6 b1c3 g7g6 h2h3 c6b4 f3d4 e7e5 f1b5 c8d7 "
    "e1g1 e5d4 b5d7 e8d7 e3e2 d7e8 c3d5 b4d5 e4d5 d8e7 e2d1 f8g7 f1e1 f6e4 f2f3 f7f5 f3e4 f5e4 "
    "c2c3 e8f7 e1f1 f7g8 f1e1 d4c3 d1b3 a8c8 b2c3 h7h5 a1b1 g7c3 e1e2 c3d4 g1h1 h8h7 c1b2 d4b2 "
    "b3b2 c8c4 e2c2 c4c2 b2c2 h7f7 b1e1 f7f4 g2g3 f4f3 e1e4 e7f6 h1g2 f6c3 e4e8 g8f7 c2c3 f3c3 "
    "e8b8 c3c7 g2f3 f7f6 f3e4 h5h4 g3h4 c7c4";

// One game as lichess exports it with its analysis, 80 plies.
std::string lichessGame(int round) {
    chess::Game game;
    std::istringstream words(GAME_40);
    std::string moves;
    int ply = 0;
    for (std::string word; words >> word; ++ply) {
        const chess::Position before = game.position();
        const chess::Move move = *chess::parseUci(before, word);
        const std::string san = chess::sanText(before, move);
        if (before.sideToMove() == chess::Color::White)
            moves += std::to_string(before.fullmoveNumber()) + ". ";
        else
            moves += std::to_string(before.fullmoveNumber()) + "... ";
        moves += san + " { [%eval 0." + std::to_string(ply % 90 + 10) + "] [%clk 0:0" +
                 std::to_string(ply % 10) + ":00] } ";
        if (ply % 10 == 5) {
            const chess::MoveList legal = chess::legalMoves(before);
            const chess::Move other =
                legal[legal.size() - 1] == move ? legal[0] : legal[legal.size() - 1];
            moves += "(" + std::to_string(before.fullmoveNumber()) +
                     (before.sideToMove() == chess::Color::White ? ". " : "... ") +
                     chess::sanText(before, other) + ") ";
        }
        game.play(move);
    }
    return "[Event \"Rated Blitz game\"]\n[Site \"https://lichess.org/x\"]\n[Date \"2024.05.01\"]\n"
           "[Round \"" +
           std::to_string(round) +
           "\"]\n[White \"alpha\"]\n[Black \"beta\"]\n"
           "[Result \"*\"]\n[WhiteElo \"1850\"]\n[BlackElo \"1912\"]\n[TimeControl \"180+0\"]\n"
           "[ECO \"B50\"]\n\n" +
           moves + "*\n\n";
}

std::string gamesOfSize(std::size_t bytes) {
    std::string text;
    for (int round = 1; text.size() < bytes; ++round)
        text += lichessGame(round);
    return text;
}

// Every game of a 4 MB text read and kept, as a file holding them all would be opened.
void BM_ReadWholeFile(benchmark::State& state) {
    const std::string text = gamesOfSize(4 << 20);
    for (auto _ : state) {
        resetPeakMemory();
        const double before = statusMiB("VmRSS:");
        const auto start = Clock::now();
        const auto games = chess::readPgnGames(text);
        const std::chrono::duration<double> seconds = Clock::now() - start;
        benchmark::DoNotOptimize(games);
        state.SetIterationTime(seconds.count());
        state.counters["games"] = static_cast<double>(games->size());
        state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
        state.counters["s_per_MB"] =
            seconds.count() / (static_cast<double>(text.size()) / (1 << 20));
        state.counters["held_MiB"] = statusMiB("VmHWM:") - before;
    }
}
BENCHMARK(BM_ReadWholeFile)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A 40 MB file read a game at a time from disk: the memory stays that of one game.
void BM_StreamBigFile(benchmark::State& state) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "bench-pgn-read.pgn").string();
    {
        const std::string chunk = gamesOfSize(4 << 20);
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 10; ++i)
            out << chunk;
    }
    const double bytes = static_cast<double>(std::filesystem::file_size(path));
    for (auto _ : state) {
        resetPeakMemory();
        const double before = statusMiB("VmRSS:");
        const auto start = Clock::now();
        std::ifstream in(path, std::ios::binary);
        chess::PgnReader reader(in);
        chess::PgnEntry entry;
        std::size_t games = 0, plies = 0;
        while (reader.next(entry))
            if (entry.game) ++games, plies += entry.game->line.moves.size();
        const std::chrono::duration<double> seconds = Clock::now() - start;
        state.SetIterationTime(seconds.count());
        state.counters["games"] = static_cast<double>(games);
        state.counters["plies"] = static_cast<double>(plies);
        state.counters["MB"] = bytes / (1 << 20);
        state.counters["s_per_MB"] = seconds.count() / (bytes / (1 << 20));
        state.counters["held_MiB"] = statusMiB("VmHWM:") - before;
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_StreamBigFile)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One game written and read back, as a review is saved and reopened.
void BM_WriteAndReadBack(benchmark::State& state) {
    const chess::PgnGame game = *chess::readPgn(lichessGame(1));
    for (auto _ : state) {
        const std::string text = chess::writePgn(game);
        benchmark::DoNotOptimize(chess::readPgn(text));
    }
}
BENCHMARK(BM_WriteAndReadBack)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
