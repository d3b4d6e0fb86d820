#pragma once
#include "core/BoardEnvironment.h"

// An environment that does nothing: for boards that only answer rules questions (perft, checking
// a saved move list). No engine position is known, so engineFen is empty.
class QuietEnvironment : public BoardEnvironment {
public:
    void commandToEngine(const std::string&) override {}
    void sendCommand(const std::string&) override {}
    void engineGo() override {}
    void commitCommands() override {}
    bool engineIsThinking() override { return false; }
    void stopEngineSearch() override {}
    void pushClock() override {}
    void resetClockForNewGame(bool) override {}
    std::string engineFen() override { return {}; }
    void playSound(const std::string&) override {}
    bool isAIFirst() override { return false; }
    std::string getText(const std::string& key) override { return key; }
    void connectEngine(Board&, bool) override {}
    GAME_MODE storedGameMode() override { return MODE_TWO_PLAYERS; }
    std::string savedGame(GAME_MODE) override { return {}; }
    std::string savedStart(GAME_MODE) override { return {}; }
    void storeSavedGame(GAME_MODE, const std::string&, const std::string&) override {}
    std::string takeCustomStart() override { return {}; }
};
