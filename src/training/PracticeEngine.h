#pragma once
#include "analysis/EngineAnalyst.h"
#include "training/PracticeJudge.h"

#include <memory>
#include <string>

// The review's engine at a short search, to say what a practice move is worth and which move a
// hint shows: one engine
// process, started at the first question and kept for the next ones. The search runs on the
// caller's thread and takes about a tenth of a second. Main thread.
namespace training {

class PracticeEngine {
public:
    // The engine program at `enginePath` ("" for the one found on PATH).
    explicit PracticeEngine(const std::string& enginePath);
    // Any channel (tests).
    explicit PracticeEngine(engine::EngineBridge::ChannelFactory factory);
    ~PracticeEngine();

    // The mover's Win% after `uci` from `fen`; nothing for an illegal move or without an
    // engine (then never asked again).
    std::optional<double> winAfter(const std::string& fen, const std::string& uci);
    // The engine's best move in the game's position (the moves before it seen as played, so
    // repetitions count); nothing for a finished game or without an engine.
    std::optional<chess::Move> bestMove(const chess::Game& game);

private:
    bool ready();

    std::unique_ptr<analysis::EngineAnalyst> analyst_;
    bool started_ = false;
    bool failed_ = false;
};

} // namespace training
