#pragma once
#include "core/BoardEngine.h"
#include "core/BoardFeedback.h"
#include "core/BoardRecord.h"

class Board;

// The game's boards reach the world through these. Main thread only.

// Engine commands through the board's robot, dropped while the board has none.
class GameEngineLink : public BoardEngine {
public:
    explicit GameEngineLink(Board& board) : board(board) {}
    void commandToEngine(const std::string& command) override;
    void sendCommand(const std::string& command) override;
    void engineGo() override;
    void commitCommands() override;
    bool engineIsThinking() override;
    void stopEngineSearch() override;
    std::string engineFen() override;
    void connectEngine(Board& board, bool engineSide) override;

private:
    Board& board;
};

// Sounds through cuti (only when the user has them on), texts from the user model, the clock.
class GameFeedback : public BoardFeedback {
public:
    void playSound(const std::string& file) override;
    std::string getText(const std::string& key) override;
    void pushClock() override;
    void resetClockForNewGame(bool againstEngine) override;
};

// The side setting, saved games and the custom start in the user model.
class GameUserRecord : public BoardRecord {
public:
    bool isAIFirst() override;
    GAME_MODE storedGameMode() override;
    std::string savedGame(GAME_MODE mode) override;
    std::string savedStart(GAME_MODE mode) override;
    void storeSavedGame(GAME_MODE mode, const std::string& text,
                        const std::string& startFen) override;
    std::string takeCustomStart() override;
};
