#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>

namespace analysis {

// How hard the engine looks at each position of a review. A node budget, not a time, so that
// a review says about the same on any machine; the low engine levels' small hash, so that it
// costs a phone no more memory than an easy opponent does.
struct ReviewEffort {
    // threads: one per core the engines may use, but one for the screen when there are more
    // than two, and no more than MOST_THREADS (a budget this small gains little beyond).
    static constexpr int FROM_CORES = 0;
    static constexpr int MOST_THREADS = 4;
    static ReviewEffort fromCores() {
        ReviewEffort effort;
        effort.threads = FROM_CORES;
        return effort;
    }
    static int threadsFor(int cores) {
        return std::clamp(cores > 2 ? cores - 1 : cores, 1, MOST_THREADS);
    }

    // About 0.15 s a position for Stockfish 15.1 on one desktop core: a 40-move game in
    // well under half a minute.
    std::uint64_t nodes = 150000;
    int threads = 1; // or FROM_CORES
    int hashMb = 8;
    // A search that runs this long is stopped and its best answer so far taken.
    std::chrono::milliseconds searchLimit{30000};
};

} // namespace analysis
