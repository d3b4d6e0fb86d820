#pragma once
#include "chess/Game.h"
#include "training/PracticeEngine.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

// The practice engine's questions on a worker thread, so that no frame waits for a search or
// for the engine to start: one question at a time, its answer taken on the asking thread. The
// destructor cancels the search under way and waits for it (a screen left during a search gets
// nothing). Main thread.
namespace training {

class PracticeSearch {
public:
    struct Answer {
        std::optional<double> win;       // for askWinAfter
        std::optional<chess::Move> move; // for askBestMove
        // Why no engine answered; "" when one did.
        std::string error;
    };

    // The review's engine.
    PracticeSearch();
    explicit PracticeSearch(std::unique_ptr<PracticeEngine> engine);
    ~PracticeSearch();
    PracticeSearch(const PracticeSearch&) = delete;
    PracticeSearch& operator=(const PracticeSearch&) = delete;

    // Starts a question (see PracticeEngine); false while another one waits to be taken.
    bool askWinAfter(const std::string& fen, const std::string& uci);
    bool askBestMove(const chess::Game& game);
    // A question was asked and its answer not taken yet.
    bool busy() const { return asked_; }
    // The answer, once the search is over; taken once.
    std::optional<Answer> take();

private:
    bool ask(std::function<Answer(PracticeEngine&, const std::atomic<bool>&)> question);

    std::unique_ptr<PracticeEngine> engine_;
    std::thread worker_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    Answer answer_; // the worker's until done_
    bool asked_ = false;
};

} // namespace training
