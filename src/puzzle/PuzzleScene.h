#pragma once
#include "shell/BoardScreen.h"
#include "shell/PopUpTypes.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"
#include "training/PuzzleSession.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ChessClock;

// One mate puzzle of a training mode (the user's theme and number, the rated puzzle, the streak's
// or the day's): a match between the player and the stored line, which plays the opponent's
// moves and refuses a wrong one, the two clocks, hint (not in the rated modes), replay, next, home
// and chooser buttons, the result dialog and the automatic next puzzle. Main thread.
class PuzzleScene : public BoardScreen {
public:
    static constexpr int COUNTDOWN_TAG = 1234;
    static constexpr const char* COUNTDOWN_NAME = "AUTO_PUZZLE_LB";
    static constexpr const char* TITLE_NAME = "PUZZLE_LB";
    static constexpr const char* MISSING_NAME = "PUZZLE_MISSING_LB";

    // A scene holding a new puzzle screen; nothing when the screen cannot be built.
    static stage::RefPtr<stage::Scene>
    createScene(training::PuzzleMode mode = training::PuzzleMode::Themes);
    static stage::RefPtr<PuzzleScene>
    create(training::PuzzleMode mode = training::PuzzleMode::Themes);
    ~PuzzleScene() override;

    bool init() override;
    bool initWithMode(training::PuzzleMode mode);
    // Keeps the turn of the side to move on screen and what follows the record.
    void update(float dt) override;

    // MatchListener
    void onMoveMade(const chess::Transition& transition) override;
    void onMoveRefused(const chess::Transition& transition) override;
    void onGameEnded(const chess::Outcome& outcome) override;
    // PopUpDelegate
    void onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE) override {}

    // The line's move the player is to find now; none when the line has none left.
    std::optional<chess::Move> expectedMove() const;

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
    // The mode's next puzzle (in the themes: the following number, 500 wrapping to 1), then a
    // restart.
    void nextPuzzle();
    // What decides the puzzle and keeps its outcome.
    const training::PuzzleSession& getSession() const { return *session; }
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
    // The puzzle's opponent: plays the line's next move once the picture has settled, after a
    // short pause when it answers the player.
    class LinePlayer : public match::Player {
    public:
        explicit LinePlayer(PuzzleScene& screen) : screen_(screen) {}
        void yourTurn(match::Match& match) override;
        void turnOver() override;

    private:
        void playNext(std::uint64_t revision);
        PuzzleScene& screen_;
        match::Match* match_ = nullptr;
    };

    void pulseNextButton();
    void placeCountdown(stage::Node& label) const;
    void setUpSides(int number, int theme);
    void addButtons();
    void spreadButtons();
    float fingerSide() const;
    void showTitle(int number, int theme);
    void placeTitle(stage::Label& label);
    void showMissingNotice(bool missing);
    void startCountdown();
    void countdownStep();
    void showResult(const chess::Outcome& outcome);
    // "Incorrect Move!" in the turn line, until the next move.
    void showRejection();
    // The first title line: the puzzle's number, or the mode's rating or streak.
    std::string modeLine() const;
    void removeHint();
    // The screen leaves for `scene`; the record is saved first.
    void leaveFor(stage::RefPtr<stage::Scene> scene);
    stage::RefPtr<stage::Button> addButton(const std::string& image, stage::Vec2 anchor, float x,
                                           float y, void (PuzzleScene::*action)());
    int currentNumber() const;
    int currentTheme() const;
    bool hintAllowed() const;
    // The move list under the buttons and the side to move above the board.
    void addPuzzlePanel();
    // Brings the record and what shows it up to date with the board.
    void followBoard();
    void showSideToMove();
    void showMoveList();
    float boardScale() const;

    std::unique_ptr<training::PuzzleSession> session;
    bool rejected = false;
    // Where placeTitle put the title: under the buttons, or beside them.
    bool titleUnderButtons = true;
    // The stored line played out from the puzzle's start; empty for a missing puzzle.
    chess::Game solution;
    LinePlayer opponent{*this};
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
