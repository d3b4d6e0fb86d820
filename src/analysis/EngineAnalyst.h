#pragma once
#include "analysis/GameReview.h"
#include "analysis/ReviewEffort.h"
#include "engine/EngineBridge.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace analysis {

// One engine process that evaluates positions of a game, one at a time, at a fixed effort:
// "position ... moves ..." (so the engine sees repetitions), "go nodes N", then the score and
// line of the last full info line before the best move. Built on the engine bridge, which
// checks every best move against its position and starts a faulty engine again. Used by one
// thread; the destructor ends the engine.
class EngineAnalyst {
public:
    // handBack: where the engine goes when the analyst is done with it (see
    // engine::EngineSource); none: it ends.
    EngineAnalyst(engine::EngineBridge::ChannelFactory factory, ReviewEffort effort,
                  engine::EngineBridge::Timeouts timeouts = {},
                  engine::EngineBridge::HandBack handBack = {});
    ~EngineAnalyst();
    EngineAnalyst(const EngineAnalyst&) = delete;
    EngineAnalyst& operator=(const EngineAnalyst&) = delete;

    // Starts the engine with the effort's options; false (error() says why) when none starts.
    bool start();
    // Told, on the caller's thread, whenever the engine starts or stops keeping the answer
    // waiting (see EngineBridge::stalled).
    using StallSink = std::function<void(bool stalled)>;
    // The engine's verdict on the position after the first `plies` moves of the game; nothing
    // when cancelled turned true first or the engine was given up (error() and fault() say
    // why).
    std::optional<PositionEval> evaluate(const chess::Game& game, std::size_t plies,
                                         const std::atomic<bool>& cancelled,
                                         const StallSink& onStall = {});
    std::string error() const { return error_; }
    engine::EngineFault fault() const { return fault_; }

private:
    struct Answer {
        std::optional<engine::SearchInfo> info; // the last scored info line, multipv 1
        std::optional<std::string> bestMove;
    };
    void onInfo(const engine::SearchInfo& info, std::uint64_t search);
    void onBestMove(const std::string& move, std::uint64_t search);
    // "go" for the search asked for last.
    void ask();
    PositionEval verdict(const chess::Position& at, const Answer& answer) const;

    ReviewEffort effort_;
    bool handsBack_ = false;
    std::unique_ptr<engine::EngineBridge> bridge_;
    std::string error_;
    engine::EngineFault fault_ = engine::EngineFault::NONE;

    std::mutex mutex_; // guards what the bridge's reader thread hands over
    std::condition_variable answered_;
    std::uint64_t search_ = 0; // the search asked for last
    Answer answer_;
};

} // namespace analysis
