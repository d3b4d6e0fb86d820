/*
 * Runs one engine question at a time on a thread and hands its answer back through done_. A caller
 * asks, polls take until it returns a value, and may then ask again.
 */
#include "training/PracticeSearch.h"

namespace training {

PracticeSearch::PracticeSearch() : PracticeSearch(std::make_unique<PracticeEngine>()) {}

PracticeSearch::PracticeSearch(std::unique_ptr<PracticeEngine> engine)
    : engine_(std::move(engine)) {}

PracticeSearch::~PracticeSearch() {
    // The flag goes up before the join, so the search can stop early instead of being waited out.
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
}

bool PracticeSearch::ask(
    std::function<Answer(PracticeEngine&, const std::atomic<bool>&)> question) {
    if (asked_) return false;
    asked_ = true;
    done_ = false;
    worker_ = std::thread([this, question = std::move(question)] {
        answer_ = question(*engine_, cancelled_);
        // Release pairs with the acquire in take, so answer_ is fully written before it is read
        // there.
        done_.store(true, std::memory_order_release);
    });
    return true;
}

bool PracticeSearch::askWinAfter(const std::string& fen, const std::string& uci) {
    return ask([fen, uci](PracticeEngine& engine, const std::atomic<bool>& cancelled) {
        Answer answer;
        answer.win = engine.winAfter(fen, uci, cancelled);
        if (!answer.win) answer.error = engine.error();
        return answer;
    });
}

bool PracticeSearch::askBestMove(const chess::Game& game) {
    return ask([game](PracticeEngine& engine, const std::atomic<bool>& cancelled) {
        Answer answer;
        answer.move = engine.bestMove(game, cancelled);
        if (!answer.move) answer.error = engine.error();
        return answer;
    });
}

std::optional<PracticeSearch::Answer> PracticeSearch::take() {
    if (!asked_ || !done_.load(std::memory_order_acquire)) return std::nullopt;
    // The join has to come before the next question: ask assigns to worker_, and assigning over a
    // joinable thread ends the program.
    worker_.join();
    asked_ = false;
    return std::move(answer_);
}

} // namespace training
