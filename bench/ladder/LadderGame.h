#pragma once
#include "LadderHabits.h"
#include "LadderPlayer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ladder {

// What one side spent on its moves.
struct MoveTimes {
    int moves = 0;
    double totalMs = 0;
    double pausedTotalMs = 0; // each move held to at least the player's reply pause
    void add(double ms, double pauseMs) {
        ++moves;
        totalMs += ms;
        pausedTotalMs += std::max(ms, pauseMs);
    }
    void add(const MoveTimes& other) {
        moves += other.moves;
        totalMs += other.totalMs;
        pausedTotalMs += other.pausedTotalMs;
    }
};

struct GameResult {
    double whiteScore = 0.5;
    std::string ending; // "checkmate", "repetition", "move limit", "failed: ..."
    int plies = 0;
    MoveTimes white, black;
    Habits whiteHabits, blackHabits;
};

struct Side {
    Player& player;
    double replyPauseMs = 0;
};

// The fixed openings, a few moves of well-known lines each, as UCI moves.
const std::vector<std::vector<std::string>>& openings();

// Plays the opening, then the players in turn until the game ends by the rules or maxPlies have
// been played (a draw). A player that fails loses the game.
GameResult playGame(Side white, Side black, const std::vector<std::string>& opening, int maxPlies);

} // namespace ladder
