#pragma once
#include "core/Board.h"
#include "core/BoardDelegate.h"
#include "core/BoardEnvironment.h"
#include "core/Hand.h"
#include "core/Piece.h"
#include "engine/PositionTracker.h"
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Records what a board does to the outside world. The engine's FEN is whatever the test sets.
class RecordingEnvironment : public BoardEnvironment {
public:
    void commandToEngine(const std::string& c) override {
        direct.push_back(c);
        if (tracking) follow(c);
    }
    void sendCommand(const std::string& c) override { queued.push_back(c); }
    void engineGo() override { ++goCount; }
    void commitCommands() override { ++commitCount; }
    bool engineIsThinking() override { return thinking; }
    void stopEngineSearch() override {
        thinking = false;
        ++searchesStopped;
    }
    void pushClock() override { ++clockPushes; }
    void resetClockForNewGame(bool againstEngine) override { clockResets.push_back(againstEngine); }
    std::string engineFen() override {
        if (tracking) return tracker.fen();
        return fenSource ? fenSource() : fen;
    }
    void playSound(const std::string& file) override { sounds.push_back(file); }
    bool isAIFirst() override { return aiFirst; }
    std::string getText(const std::string& key) override { return key; }
    void connectEngine(Board&, bool engineSide) override { connectedEngine = engineSide; }
    GAME_MODE storedGameMode() override { return userMode; }
    std::string savedGame(GAME_MODE mode) override {
        return mode == MODE_VS_COMPUTER ? gameStr : mode == MODE_TWO_PLAYERS ? twoPlayerStr : "";
    }
    std::string savedStart(GAME_MODE mode) override {
        return mode == MODE_VS_COMPUTER   ? gameStart
               : mode == MODE_TWO_PLAYERS ? twoPlayerStart
                                          : "";
    }
    void storeSavedGame(GAME_MODE mode, const std::string& text,
                        const std::string& start) override {
        if (text.empty()) erased.push_back(mode);
        if (mode == MODE_VS_COMPUTER) gameStr = text, gameStart = start;
        if (mode == MODE_TWO_PLAYERS) twoPlayerStr = text, twoPlayerStart = start;
        ++commits;
    }
    std::string takeCustomStart() override { return std::exchange(customStart, ""); }

    void forget() {
        direct.clear();
        queued.clear();
        sounds.clear();
        erased.clear();
        goCount = commitCount = 0;
    }

    std::vector<std::string> direct, queued, sounds;
    std::vector<GAME_MODE> erased;
    int goCount = 0, commitCount = 0;
    bool aiFirst = false;
    bool connectedEngine = false;
    std::string fen;
    GAME_MODE userMode = MODE_VS_COMPUTER;
    std::string gameStr, twoPlayerStr, customStart, gameStart, twoPlayerStart;
    int commits = 0;
    bool thinking = false;
    int searchesStopped = 0, clockPushes = 0;
    std::vector<bool> clockResets;
    std::function<std::string()> fenSource;
    // Follows "position ..." commands on a position tracker, as the engine bridge does.
    bool tracking = false;
    engine::PositionTracker tracker;

private:
    void follow(const std::string& command);
};

class RecordingDelegate : public BoardDelegate {
public:
    void onGameEnded(const chess::Outcome& outcome) override { results.push_back(outcome); }
    void onPlayerMoved(bool bottomSideMoved) override { moved.push_back(bottomSideMoved); }
    void updateUndoBtn(bool) override {}

    std::vector<chess::Outcome> results;
    std::vector<bool> moved;
};

// A rules-only board (no pictures: slides land at once) with recording environment and scene.
struct TestBoard {
    std::unique_ptr<Board> board;
    RecordingEnvironment* env = nullptr;
    RecordingDelegate scene;

    explicit TestBoard(GAME_MODE mode, bool aiFirst = false);
    // Standard start; black at the bottom exactly when the board is flipped.
    void start();
    // Start position, then the position of the FEN read as a game start.
    void startFromFen(const std::string& fen);

    Piece* at(const std::string& square) const;
    Hand* handOf(const Piece* piece) const;
    // Legal targets of the piece on the square, as UCI moves, sorted.
    std::vector<std::string> targetsOf(const std::string& square) const;
    // Every legal move of the side in the map, sorted.
    std::vector<std::string> legalMoves() const;
    // The user's move by taps (selection, then the hint); promotions need their letter.
    void tap(const std::string& uci);
    // Piece placement of the board as a FEN placement field.
    std::string placement() const;
};
