// Cost of a player's turn on the board: the move input taking the legal moves of a position
// (what each turn of the player costs the main thread), and of a match set up from a FEN, in the
// start position and in Kiwipete.
#include "board/MoveInput.h"
#include "chess/Fen.h"
#include "match/Match.h"
#include "stage/Director.h"

#include "HeadlessScreens.h"

#include <benchmark/benchmark.h>

namespace {

const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

void enableInput(benchmark::State& state, const char* fen) {
    static benchscreens::HeadlessStage stage("move-input-bench");
    board::BoardView view;
    board::MoveInput input(view);
    const chess::Position position = *chess::readFen(fen);
    std::size_t moves = 0;
    for (auto _ : state) {
        input.enable(position, [](chess::Move) {});
        moves = 0;
        for (int s = 0; s < 64; ++s)
            moves += input.targetsOf(static_cast<chess::Square>(s)).size();
        benchmark::DoNotOptimize(moves);
    }
    state.counters["targets"] = static_cast<double>(moves);
}

void matchFromFen(benchmark::State& state, const char* fen) {
    for (auto _ : state) {
        match::Match match(chess::Game(*chess::readFen(fen)), MODE_TWO_PLAYERS);
        match.begin();
        benchmark::DoNotOptimize(match.revision());
    }
}

} // namespace

BENCHMARK_CAPTURE(enableInput, Start, START)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(enableInput, Kiwipete, KIWIPETE)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matchFromFen, Start, START)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matchFromFen, Kiwipete, KIWIPETE)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
