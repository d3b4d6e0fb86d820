#pragma once
// Finds puzzles in one self-play game: at each position the defender moves a shallow search
// likes (and the game move) are tried, and one after which the solver has a forced mate
// becomes a puzzle when every rule holds. Runs on the caller's thread and engine.
#include <functional>
#include <vector>

#include "puzzle-gen/PuzzleRules.h"
#include "puzzle-gen/WorkDb.h"

namespace puzzlegen {

struct MineSettings {
    int minTheme = 1;
    int maxTheme = 5;
    // A quick look for a mate after each tried move; only a clear advantage for the solver
    // (at least `screenCp`) earns the longer look.
    uint64_t quickNodes = 8000;
    int screenCp = 400;
    uint64_t screenNodes = 50000;
    // Only positions the defender holds within this many centipawns either way are mined:
    // a clearly decided position gives mates with many solutions, or none.
    int evalWindow = 800;
    // The first move must be a real blunder: the defender stands no worse than this before it.
    int minDefenderCp = -300;
    int shallowDepth = 6;
    int shallowLines = 3;
    // Every legal move instead of the shallow search's favourites: a blunder that allows a
    // long mate is seldom among the moves an engine likes.
    bool allMoves = false;
    // The quick look for a mate is the exact solver's look at mates made of checks only.
    bool forcingScreen = false;
    // Only starts a player would choose: the defender not in check, its blunder not a king
    // move, and no line padded with spite interpositions (see PuzzleShape).
    bool quietStarts = false;
    Budgets budgets;
    std::function<bool(int theme)> wanted = [](int) { return true; };
};

// The puzzles of one game: after the first, only from positions that share nothing with it.
std::vector<Candidate> mineGame(ProbeEngine& engine, int64_t game, const MoveList& moves,
                                const MineSettings& settings);

// The puzzle that defender move `move` gives after `before` from `base` ("startpos" or a
// FEN), when the solver then has a mate the settings want and every rule holds.
std::optional<Candidate> tryDefenderMove(ProbeEngine& engine, const std::string& base,
                                         const MoveList& before, const std::string& move,
                                         const MineSettings& settings);

// A puzzle from a position of another source: every legal defender move is tried, in move order.
std::optional<Candidate> minePosition(ProbeEngine& engine, const std::string& fen,
                                      const MineSettings& settings);

// The defender moves worth trying at the engine's current position; none when the shallow
// search finds the position outside the evaluation window or sees a mate.
MoveList triedMoves(ProbeEngine& engine, const std::string& gameMove, const MineSettings& settings);

} // namespace puzzlegen
