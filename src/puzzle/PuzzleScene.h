#pragma once
#include "core/BoardDelegate.h"
#include "engine/AIRobotDelegate.h"
#include "game/CheckMark.h"
#include "game/EngineMoveQueue.h"
#include "game/GameRecord.h"
#include "game/MoveListLabel.h"
#include "shell/BoardScreen.h"
#include "shell/PopUpTypes.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"

#include <memory>
#include <string>

class AIRobot;
class Board;
class ChessClock;

// One mate puzzle of the user's current theme and number: the board against the stored line,
// the two clocks, hint, replay, next, home and chooser buttons, the result dialog and the
// automatic next puzzle. Owns its board. Main thread, except onMoveGeneratedByAI, which the
// engine's reading thread calls and which only queues the move.
class PuzzleScene : public BoardScreen {
public:
    static constexpr int COUNTDOWN_TAG = 1234;
    static constexpr const char* COUNTDOWN_NAME = "AUTO_PUZZLE_LB";
    static constexpr const char* TITLE_NAME = "PUZZLE_LB";
    static constexpr const char* MISSING_NAME = "PUZZLE_MISSING_LB";

    // A scene holding a new puzzle screen; nothing when the screen cannot be built.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<PuzzleScene> create();
    ~PuzzleScene() override;

    bool init() override;
    // Hands at most one queued engine move to the board.
    void update(float dt) override;

    // BoardDelegate
    void onGameEnded(const chess::Outcome& outcome) override;
    void onPlayerMoved(bool bottomSideMoved) override;
    // PopUpDelegate
    void onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE) override {}

    virtual const std::string& getAnswerStr() const { return answerStr; }
    virtual void setAnswerStr(const std::string& v) { answerStr = v; }

    // Puts puzzle `number` of `theme` on the current board and plays the opponent's first move.
    void loadPuzzle(int number, int theme);
    // Lays the screen out again for a new visible size; the puzzle, its board and an open
    // dialog go on as they were.
    void relayout();
    // The clocks and their queens.
    void loadLayer();
    // Clock display, every 0.1 s.
    void tick(float dt);
    // Restarts the current puzzle on a new board.
    void replayGame();
    // The following number of the same theme (500 wraps to 1), then a restart.
    void nextPuzzle();
    // Whether the finished-puzzle count is at an advertisement step.
    bool isPuzzleWithAd() const;

    // The buttons' actions, as a release on each button runs them.
    void onHintButton();
    void onHomeButton();
    void onSelectButton();

    stage::Layer* getContentLayer() const { return contentLayer.get(); }
    stage::Button* getHintButton() const { return hintButton.get(); }
    stage::Button* getReplayButton() const { return replayButton.get(); }
    stage::Button* getNextButton() const { return nextButton.get(); }
    stage::Button* getHomeButton() const { return homeButton.get(); }
    stage::Button* getSelectButton() const { return selectButton.get(); }
    // "White to move" or "Black to move" above the board while the puzzle runs.
    stage::Label* getSideToMoveLabel() const { return sideToMove.get(); }
    // The back key: closes an open dialog, else returns to the puzzle chooser.
    void onBackKey();

private:
    void createBoard();
    void pulseNextButton();
    void placeCountdown(stage::Node& label) const;
    void setUpSides(int number, int theme);
    void addButtons();
    void showTitle(int number, int theme);
    void showMissingNotice(bool missing);
    void startCountdown();
    void countdownStep();
    // The screen leaves for `scene`; the record is saved first.
    void leaveFor(stage::RefPtr<stage::Scene> scene);
    stage::RefPtr<stage::Button> addButton(const std::string& image, stage::Vec2 anchor, float x,
                                           float y, void (PuzzleScene::*action)());
    int themeOk() const;
    // The move list under the buttons and the side to move above the board.
    void addPuzzlePanel();
    // Brings the record and what shows it up to date with the board.
    void followBoard();
    void showSideToMove();
    void showMoveList();
    float boardScale() const;

    std::string answerStr;
    stage::RefPtr<stage::Button> hintButton;
    stage::RefPtr<stage::Button> replayButton;
    stage::RefPtr<stage::Button> nextButton;
    stage::RefPtr<stage::Button> homeButton;
    stage::RefPtr<stage::Button> selectButton;
    int countdown = 0;
    bool puzzleMissing = false;

    stage::RefPtr<stage::Label> sideToMove;
    // False on a screen too short for the list under the buttons.
    bool moveListShown = true;
};
