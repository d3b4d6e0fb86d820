#pragma once
#include "shell/BoardScreen.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "training/PracticeJudge.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace training {
class PracticeEngine;
class PracticeSearch;
} // namespace training

// One practice position: the board before the player's mistake, the player to move. The
// review's best move solves it, the move played in the game is refused, any other move is
// weighed by a short search of the review's engine and solves it when it keeps the chances
// within the inaccuracy threshold; that search runs on a worker thread while the screen says it
// is checking, and its answer is dropped with the screen. Solved only without a wrong move or
// "Show" (which marks the best move) in the attempt; otherwise tried. Next goes to the following
// unsolved position, back to the list. Main thread.
class PracticeScene : public BoardScreen {
public:
    static constexpr const char* MESSAGE_NAME = "PRACTICE_MESSAGE";

    // Position `index` of the record's list; `listPage` is where back returns to.
    static stage::RefPtr<stage::Scene> createScene(std::size_t index, int listPage = 1);
    static stage::RefPtr<PracticeScene> create(std::size_t index, int listPage = 1);
    ~PracticeScene() override;

    bool initWith(std::size_t index, int listPage);
    void relayout();
    void update(float dt) override;

    // MatchListener
    void onMoveMade(const chess::Transition& transition) override;
    void onMoveRefused(const chess::Transition& transition) override;
    void onGameEnded(const chess::Outcome&) override {}
    // PopUpDelegate
    void onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE) override {}

    void onShow();
    void onNext();
    void onBack();
    // An engine of the test's own in place of the review's.
    void setEngine(std::unique_ptr<training::PracticeEngine> engine);
    // A move is being weighed by the engine.
    bool isChecking() const { return checking_.has_value(); }
    bool isSolved() const { return solved_; }

private:
    void addControls();
    void say(const std::string& key);
    bool judge(chess::Move move);
    // The engine's answer for the move being checked, once it came.
    void pollCheck();
    // A wrong move, or one no engine could weigh.
    void refused();
    bool isScreenBusy() const override;
    training::PracticePosition& position();

    std::size_t index_ = 0;
    int listPage_ = 1;
    bool solved_ = false;
    // No wrong move and no "Show" in this attempt.
    bool clean_ = true;
    training::PracticeAnswer lastAnswer_ = training::PracticeAnswer::Refused;
    std::string message_;
    std::unique_ptr<training::PracticeEngine> testEngine_;
    std::unique_ptr<training::PracticeSearch> search_;
    // The move the engine weighs; the move it accepted, to be played as the player's.
    std::optional<chess::Move> checking_;
    std::optional<chess::Move> approved_;
    // The refusal about to be heard only waits for the engine: no wrong move.
    bool quietRefusal_ = false;
    stage::RefPtr<stage::Label> title_;
    stage::RefPtr<stage::Label> messageLabel_;
    std::vector<stage::RefPtr<stage::Button>> buttons_;
};
