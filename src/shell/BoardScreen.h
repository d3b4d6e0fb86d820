#pragma once
#include "board/BoardView.h"
#include "board/MoveInput.h"
#include "engine/AIRobotDelegate.h"
#include "game/CheckMark.h"
#include "game/EngineMoveQueue.h"
#include "game/GameRecord.h"
#include "game/MoveListLabel.h"
#include "match/Match.h"
#include "shell/PopUpTypes.h"
#include "stage/Label.h"
#include "stage/Layer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class AIRobot;
class ChessClock;

// What the game and the puzzle screens share: the board view and its move input, the match
// they show, the two clocks and whose turn it is, the engine moves queued for the next frame,
// the busy check that tells automation the screen is still at work, the record of the match's
// game (move list, check mark), and the content layer a tablet scales. Main thread, except
// onMoveGeneratedByAI, which the engine's reading thread calls and which only queues the move.
class BoardScreen : public stage::Layer,
                    public AIRobotDelegate,
                    public match::MatchListener,
                    public PopUpDelegate {
public:
    ~BoardScreen() override;

    // Registers the busy check; a screen come back may be left again.
    void onEnter() override;
    void onExit() override;

    // AIRobotDelegate
    void onMoveGeneratedByAI(chess::Move move, std::string ponder) override;
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}
    // MatchListener: every move slides on the view; the screens add what they do.
    void onMoveMade(const chess::Transition& transition) override;
    void onMoveRefused(const chess::Transition& transition) override;
    void onTakenBack(const std::vector<chess::Transition>& transitions) override;

    bool getIsLeftThinking() const { return isLeftThinking; }
    bool getIsGameFinished() const { return isGameFinished; }

    // The board on the screen, its input and the match it shows; null while there is none.
    board::BoardView* getView() const { return view.get(); }
    board::MoveInput* getInput() const { return input.get(); }
    match::Match* getMatch() const { return match.get(); }
    stage::Label* getWhiteClockLabel() const { return whiteClockLabel.get(); }
    stage::Label* getBlackClockLabel() const { return blackClockLabel.get(); }
    // Engine moves waiting for the next frame.
    size_t pendingMoveCount() const { return pendingAIMoves.size(); }
    // The match's game in the position model's notation, as of the last frame.
    const GameRecord& getRecord() const { return record; }
    stage::Label* getMoveListLabel() const { return moveList ? moveList->label() : nullptr; }
    const CheckMark& getCheckMark() const { return checkMark; }
    std::string whiteClockString() const;
    std::string blackClockString() const;
    // Pushes the running clock, or starts the clock of the side to think.
    void pushClock();

protected:
    // A person at this screen: on its turn the move input takes its move.
    class ScreenPlayer : public match::Player {
    public:
        explicit ScreenPlayer(BoardScreen& screen) : screen_(screen) {}
        void yourTurn(match::Match& match) override;
        void turnOver() override;

    private:
        BoardScreen& screen_;
    };

    // The sounds of the moves, loaded before the first one plays.
    static void preloadMoveSounds();
    // The background gradient and the content layer above it, below the board.
    void addBackground();
    // On a tablet the content layer shrinks around its top centre to the screen's height.
    void scaleContentForTablet();
    // The board view with its input, in the middle of the screen; once per screen.
    void createView();
    // The board in the middle of the screen, smaller on a wide tablet.
    void placeBoard();
    // A new match from the game, shown at once; the listener is this screen.
    void startMatch(chess::Game game, GAME_MODE mode, std::optional<chess::Color> engineSide);
    // The match's game shown at once, with its last move and the pieces taken.
    void showGame();
    // The robot takes this screen as the one to hand its moves to.
    void connectRobot();
    // The clock labels show the clock.
    void showClocks();
    // Brings the record up to date with the match and the check mark with the record; true
    // when the record changed.
    bool followRecord();
    // Whether automation must still wait: a queued engine move or a record behind the match.
    virtual bool isScreenBusy() const;
    // A move's slide has landed: its sound, a check's glow, the last move and the pieces taken
    // (the position after it and its ply count in the game).
    // The board reader's keys (Ctrl with a letter), said aloud and shown over the board.
    bool readAloud(const stage::KeyPress& key);
    void moveLanded(const chess::Transition& transition, const chess::Position& after,
                    std::size_t ply);
    // The pieces each side took in the first plies of the game (all of them by default), beside
    // the board; none in a puzzle.
    void showTaken(std::optional<std::size_t> plies = std::nullopt);

    bool isLeftThinking = true;
    bool isGameFinished = false;
    // Set once a button has asked for another screen, so a second tap asks for nothing.
    bool leaving = false;
    EngineMoveQueue pendingAIMoves;
    std::unique_ptr<board::BoardView> view;
    std::unique_ptr<board::MoveInput> input;
    std::unique_ptr<match::Match> match;
    ScreenPlayer person{*this};
    stage::Size visibleSize;
    stage::RefPtr<stage::Layer> background;
    stage::RefPtr<stage::Layer> contentLayer;
    stage::RefPtr<stage::Label> whiteClockLabel;
    stage::RefPtr<stage::Label> blackClockLabel;
    ChessClock* chessClock = nullptr;
    AIRobot* robot = nullptr;
    GameRecord record;
    std::unique_ptr<MoveListLabel> moveList;
    CheckMark checkMark;
    // The match revision the record shows; none for a match not followed yet.
    std::optional<std::uint64_t> followedRevision;

private:
    int busyCheck = -1;
};
