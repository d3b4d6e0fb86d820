#pragma once
#include "analysis/EngineAnalyst.h"
#include "training/PracticeJudge.h"

#include <memory>
#include <string>

// The review's engine at a short search, to say what a practice move is worth: one engine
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

private:
    std::unique_ptr<analysis::EngineAnalyst> analyst_;
    bool started_ = false;
    bool failed_ = false;
};

} // namespace training
