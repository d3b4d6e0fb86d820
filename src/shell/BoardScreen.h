#pragma once
#include "core/BoardDelegate.h"
#include "engine/AIRobotDelegate.h"
#include "game/CheckMark.h"
#include "game/EngineMoveQueue.h"
#include "game/GameRecord.h"
#include "game/MoveListLabel.h"
#include "shell/PopUpTypes.h"
#include "stage/Label.h"
#include "stage/Layer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class AIRobot;
class Board;
class ChessClock;

// What the game and the puzzle screens share: the board they own, the two clocks and whose turn
// it is, the engine moves queued for the next frame, the busy check that tells automation the
// screen is still at work, the record of the board's game (move list, check mark), and the
// content layer a tablet scales. Others that need the board, such as the automation host tapping
// a square by name, ask the screen for it. Main thread, except onMoveGeneratedByAI, which the
// engine's reading thread calls and which only queues the move.
class BoardScreen : public stage::Layer,
                    public AIRobotDelegate,
                    public BoardDelegate,
                    public PopUpDelegate {
public:
    ~BoardScreen() override;

    // Registers the busy check; a screen come back may be left again.
    void onEnter() override;
    void onExit() override;

    // AIRobotDelegate
    void onMoveGeneratedByAI(std::string move, std::string ponder) override;
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}
    // BoardDelegate
    void updateUndoBtn(bool) override {}

    virtual double getLeftTime() const { return leftTime; }
    virtual void setLeftTime(double v) { leftTime = v; }
    virtual double getRightTime() const { return rightTime; }
    virtual void setRightTime(double v) { rightTime = v; }
    virtual bool getIsLeftThinking() const { return isLeftThinking; }
    virtual void setIsLeftThinking(bool v) { isLeftThinking = v; }
    virtual bool getIsGameFinished() const { return isGameFinished; }
    virtual void setIsGameFinished(bool v) { isGameFinished = v; }

    // The board on the screen now, or null while there is none.
    Board* getBoard() const { return board.get(); }
    stage::Label* getWhiteClockLabel() const { return whiteClockLabel.get(); }
    stage::Label* getBlackClockLabel() const { return blackClockLabel.get(); }
    // Engine moves waiting for the next frame.
    size_t pendingMoveCount() const { return pendingAIMoves.size(); }
    // The board's game in the position model, as of the last frame.
    const GameRecord& getRecord() const { return record; }
    stage::Label* getMoveListLabel() const { return moveList ? moveList->label() : nullptr; }
    const CheckMark& getCheckMark() const { return checkMark; }
    std::string whiteClockString() const;
    std::string blackClockString() const;
    // Pushes the running clock, or starts the clock of the side to think.
    void pushClock();

protected:
    // The sounds of the moves, loaded before the first one plays.
    static void preloadMoveSounds();
    // The background gradient and the content layer above it, below the board.
    void addBackground();
    // On a tablet the content layer shrinks around its top centre to the screen's height.
    void scaleContentForTablet();
    // The board in the middle of the screen, smaller on a wide tablet.
    void placeBoard();
    // The robot of the board takes this screen as the one to hand its moves to.
    void connectRobot();
    // The clock labels show the clock.
    void showClocks();
    // Brings the record up to date with the board and the check mark with the record; true when
    // the record changed.
    bool followRecord();
    // Whether automation must still wait: a queued engine move or a record behind the board.
    virtual bool isScreenBusy() const;

    double leftTime = 300.0;
    double rightTime = 300.0;
    bool isLeftThinking = true;
    bool isGameFinished = false;
    // Set once a button has asked for another screen, so a second tap asks for nothing.
    bool leaving = false;
    EngineMoveQueue pendingAIMoves;
    std::unique_ptr<Board> board;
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
    // The board's game revision the record shows; none for a board not followed yet.
    std::optional<std::uint64_t> followedRevision;

private:
    int busyCheck = -1;
};
