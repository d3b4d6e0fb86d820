// The opening names: the shipped table read into its positions (once, at the first question of
// a run), and the name of a game of 40 moves found from its end.
#include "chess/Openings.h"
#include "chess/Uci.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

std::string table() {
    std::ifstream in(std::string(CHESS_SOURCE_DIR) + "/assets/openings/openings.tsv");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ReadTheTable(benchmark::State& state) {
    const std::string text = table();
    std::size_t size = 0;
    for (auto _ : state) {
        const chess::OpeningBook book = chess::OpeningBook::fromTable(text);
        size = book.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["positions"] = static_cast<double>(size);
}
BENCHMARK(BM_ReadTheTable)->Unit(benchmark::kMillisecond);

void BM_NameAGameFromItsEnd(benchmark::State& state) {
    const chess::OpeningBook book = chess::OpeningBook::fromTable(table());
    chess::Game game;
    for (const char* move :
         {"e2e4", "c7c5", "g1f3", "d7d6", "d2d4", "c5d4", "f3d4", "g8f6", "b1c3", "a7a6"})
        game.playUci(move);
    for (int i = 0; i < 15; ++i)
        for (const char* move : {"e1d2", "e8d7", "d2e1", "d7e8"})
            game.playUci(move);
    for (auto _ : state)
        benchmark::DoNotOptimize(book.reached(game, game.moves().size()));
}
BENCHMARK(BM_NameAGameFromItsEnd)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
