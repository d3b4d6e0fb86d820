#pragma once
#include <string>
#include <vector>

namespace engine {

// What one use of the engine asks of it, set when that use starts: the opponent at its level,
// a review, a puzzle's reply or a hint, the analysis board each ask for their own.
struct EngineNeed {
    int threads = 1;
    int hashMb = 8;
    int multiPv = 1;
    int skill = 20; // "Skill Level": 20 is full strength
    bool operator==(const EngineNeed&) const = default;
};

// The memory an engine process holds: the most threads and hash it has had since it started
// (an engine given less keeps much of what it had).
struct EngineLoad {
    int threads = 1;
    int hashMb = 16;
    bool within(const EngineLoad& most) const {
        return threads <= most.threads && hashMb <= most.hashMb;
    }
};

// An engine handed back by the use it served, for the next: what it holds and the lines that
// put back every option that use changed (but its threads and hash, which every use sets).
struct EngineHeld {
    EngineLoad peak;
    std::vector<std::string> resets;
};

// The need's "setoption" lines, threads and hash first.
std::vector<std::string> optionLines(const EngineNeed& need);
inline EngineLoad loadOf(const EngineNeed& need) {
    return {need.threads, need.hashMb};
}

// A short search at full strength on one thread and a small hash: a puzzle's reply, a hint.
inline EngineNeed shortSearchNeed() {
    return {};
}

} // namespace engine
