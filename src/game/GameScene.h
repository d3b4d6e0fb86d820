#pragma once
#include "game/ActionBar.h"
#include "game/BoardFlip.h"
#include "game/CheckMark.h"
#include "game/ClockCues.h"
#include "game/EngineMoveQueue.h"
#include "game/EngineNotice.h"
#include "game/GameHint.h"
#include "game/GameRecord.h"
#include "game/GameResult.h"
#include "game/MoveListLabel.h"
#include "game/OpeningLine.h"
#include "match/EnginePlayer.h"
#include "shell/BoardScreen.h"
#include "shell/PopUpTypes.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class AIRobot;
class ChessClock;

// A game against the engine or between two players on this device: the board, the match and its
// players, the two clocks, the undo, home, select and new-match buttons, flag fall, the result
// dialog, and the game stored after each ply. Main thread, except onMoveGeneratedByAI, which the
// engine's reading thread calls and which only queues the move.
class GameScene : public BoardScreen {
public:
    // A scene holding a new game screen; nothing when the screen cannot be built.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<GameScene> create();
    ~GameScene() override;

    bool init() override;
    // Applies a two-player custom position left by the position editor.
    void onEnter() override;
    // Hands at most one queued engine move to the computer's player, and stores a new ply.
    void update(float dt) override;

    // MatchListener
    void onMoveMade(const chess::Transition& transition) override;
    void onTakenBack(const std::vector<chess::Transition>& transitions) override;
    void onGameEnded(const chess::Outcome& outcome) override;
    // PopUpDelegate
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;

    // Builds the clocks and starts the clock of the side to move.
    void loadLayer();
    // Lays the screen out again for a new visible size; the game, its board and an open dialog
    // go on as they were.
    void relayout();
    // Clock display and flag fall, every 0.1 s.
    void tick(float dt);
    // The next tick when the clocks next show a change, sooner while the engine is asked.
    void scheduleTick();
    // The engine is asked, or has something to tell: its notice may change at any moment.
    bool engineNews() const;
    bool tickingFast = false;
    // Abandons the game and starts a new one in the same mode.
    void replayGame();
    // Stores the running game in the user record (the app calls this on going to background);
    // a finished game is not stored.
    void saveGame();

    // The four buttons' actions, as a release on each button runs them.
    void onUndoButton();
    void onHomeButton();
    void onSelectButton();
    void onNewMatchButton();
    // The actions under the board, as a release on each runs them. Resign and draw ask first.
    void onResignButton();
    void onDrawButton();
    void onFlipButton();
    void onCopyPgnButton();
    void onCopyFenButton();
    // Against the computer, on the player's turn: the piece to move, then the move.
    void onHintButton();
    void removeHintMarks();
    // A hint engine of the test's own in place of the review's.
    void setHintEngine(std::unique_ptr<training::PracticeEngine> engine) {
        hint = GameHint(std::move(engine));
    }
    // A finished game's review, above this screen.
    void onReviewButton();
    // The finished game on the analysis board, above this screen, at its last position.
    void onAnalysisButton();
    // The back key: closes an open dialog, else leaves to the menu as the home button does.
    void onBackKey();

    stage::Layer* getUiLayer() const { return contentLayer.get(); }
    stage::Button* getUndoButton() const { return undoButton.get(); }
    stage::Button* getHomeButton() const { return homeButton.get(); }
    stage::Button* getSelectButton() const { return selectButton.get(); }
    stage::Button* getReplayButton() const { return replayButton.get(); }
    // The short notice shown when the engine cannot play; null until needed.
    EngineNotice* getEngineNotice() const { return engineNotice.get(); }
    const ClockCues& getClockCues() const { return clockCues; }
    const BoardFlip& getBoardFlip() const { return boardFlip; }
    // The PGN of the game as it stands ("*" while it runs).
    std::string gamePgnText() const;

private:
    void addButtons();
    // The set-up screen against the computer, the position editor between two players.
    void leaveForSetUp();
    // The opening's name above the board.
    void addOpeningLine();
    void addClocks();
    // The game to play: a set-up position waiting for it, a stored one, else a new one.
    void startPosition();
    // A match from the game, its players seated and the side to move asked.
    void playGame(chess::Game game);
    void startEngine();
    // Against the engine, while it is to move: its search is stopped and its move dropped.
    void stopEngine();
    bool isScreenBusy() const override;
    void startTimers();
    void showEngineNoticeIfNeeded();
    // The player's Try again once the engine was given up.
    void onRetryEngine();
    void saveAfterPly();
    // The hint's answer once the engine gave it; the marks, the count and the Hint button.
    void pollHint();
    void showHint(const GameHint::Shown& shown);
    // An undo takes back the move that ended the game: it is a live game again.
    void reopenFinishedGame();
    void applyEditorPosition();
    // The move list, check mark, turn cues and action bar around the board.
    void addGamePanel();
    void addActionBar(stage::Node& panel, float width);
    // The computer's name and level above the board; between two players their clock.
    void addOpponentLine();
    // A tap on the two players' clock line: the clock chooser before the first move.
    void onClockLine();
    void setTwoPlayerClock(GAME_LEVEL level);
    // The row again once the game has ended or goes on: Review takes Resign's place.
    void refreshActionBar();
    // The result after the moves and under them once the game is over; nothing while it runs.
    void showEnding();
    // Brings the record and what shows it up to date with the board.
    void followBoard();
    void showTurnCues();
    void turnToSideToMove();
    // Ends the game for a reason the rules cannot see: resignation, an agreed draw (against the
    // computer, when it takes the offer).
    void resign();
    void agreeDraw();
    void askToConfirm(CONFIRM_TYPE type, const std::string& title, const std::string& message);
    // The result dialog, once the last move has landed.
    void showResult();
    void writeGamePgn();
    // Stores the running game of the mode as the record keeps it, and the text stored.
    void storeGame();
    void showToast(const std::string& text);
    bool againstEngine() const;
    // Both sides have made their first move and the game goes on.
    bool clockShouldRun() const;
    // True when the bottom side plays white on this board.
    bool bottomIsWhite() const;
    void checkFlagFall();
    stage::RefPtr<stage::Label> addClock(const std::string& image, stage::Vec2 anchor, float x,
                                         float y, const std::string& text);
    stage::RefPtr<stage::Button> addButton(const std::string& image, stage::Vec2 anchor, float x,
                                           float y, void (GameScene::*action)());

    GAME_MODE mode = MODE_TWO_PLAYERS;
    // The computer's side against the engine.
    std::optional<chess::Color> engineSide;
    GameHint hint;
    std::unique_ptr<match::EnginePlayer> enginePlayer;
    // The computer's score of the position after its latest move, from its side; nullopt
    // until it has moved in this game.
    std::optional<int> engineScore;
    // The saved-game text last stored by this scene, and the match revision it stored.
    std::string savedText;
    std::optional<std::uint64_t> storedRevision;

    stage::RefPtr<stage::Button> undoButton;
    stage::RefPtr<stage::Button> homeButton;
    stage::RefPtr<stage::Button> selectButton;
    stage::RefPtr<stage::Button> replayButton;
    stage::RefPtr<EngineNotice> engineNotice;
    float buttonY = 0;
    bool updating = false;

    ClockCues clockCues;
    BoardFlip boardFlip;
    stage::RefPtr<ActionBar> actionBar;
    stage::RefPtr<stage::Layer> gamePanel;
    stage::RefPtr<stage::Label> resultLine;
    // The opening's name above the move list.
    std::unique_ptr<OpeningLine> opening;
    // The result as the board reported it, and the PGN result token of a finished game.
    GameWinner winner = GameWinner::Draw;
    std::string pgnResultToken; // empty while the game runs
    chess::EndReason endReason = chess::EndReason::Checkmate;
    // The PGN text last written for this game, so an unchanged game is not written again.
    std::string writtenPgn;
};
