#pragma once
#include "shell/BoardScreen.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "training/PracticeJudge.h"

#include <cstddef>
#include <memory>

namespace training {
class PracticeEngine;
}

// One practice position: the board before the player's mistake, the player to move. The
// review's best move solves it, the move played in the game is refused, any other move is
// weighed by a short search of the review's engine and solves it when it keeps the chances
// within the inaccuracy threshold. Solved only without a wrong move or "Show" (which marks the
// best move) in the attempt; otherwise tried. Next goes to the following unsolved position, back to
// the list. Main thread.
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
    // A judge of the other moves in place of the engine (tests).
    void setWinAfter(training::WinAfterMove winAfter) { winAfter_ = std::move(winAfter); }
    bool isSolved() const { return solved_; }

private:
    void addControls();
    void say(const std::string& key);
    bool judge(chess::Move move);
    training::PracticePosition& position();

    std::size_t index_ = 0;
    int listPage_ = 1;
    bool solved_ = false;
    // No wrong move and no "Show" in this attempt.
    bool clean_ = true;
    training::PracticeAnswer lastAnswer_ = training::PracticeAnswer::Refused;
    std::string message_;
    std::unique_ptr<training::PracticeEngine> engine_;
    training::WinAfterMove winAfter_;
    stage::RefPtr<stage::Label> title_;
    stage::RefPtr<stage::Label> messageLabel_;
    std::vector<stage::RefPtr<stage::Button>> buttons_;
};
