#pragma once
#include "analysis/EngineAnalyst.h"
#include "training/PracticeJudge.h"

#include <atomic>
#include <memory>
#include <string>

// The review's engine at a short search, to say what a practice move is worth and which move a
// hint shows: one engine process, started at the first question and kept for the next ones. A
// search takes about a tenth of a second and blocks its caller: screens ask through
// PracticeSearch. One thread at a time.
namespace training {

class PracticeEngine {
public:
    // The review's engine (the review service's channel).
    PracticeEngine();
    // Any channel (tests).
    explicit PracticeEngine(engine::EngineBridge::ChannelFactory factory);
    ~PracticeEngine();

    // The mover's Win% after `uci` from `fen`; nothing for an illegal move, when cancelled
    // turned true, or without an engine (then never asked again).
    std::optional<double> winAfter(const std::string& fen, const std::string& uci,
                                   const std::atomic<bool>& cancelled);
    // The engine's best move in the game's position (the moves before it seen as played, so
    // repetitions count); nothing for a finished game, when cancelled, or without an engine.
    std::optional<chess::Move> bestMove(const chess::Game& game,
                                        const std::atomic<bool>& cancelled);
    // Why the engine gave no answer, in a developer's words.
    std::string error() const { return analyst_->error(); }

private:
    bool ready();

    std::unique_ptr<analysis::EngineAnalyst> analyst_;
    bool started_ = false;
    bool failed_ = false;
};

} // namespace training
