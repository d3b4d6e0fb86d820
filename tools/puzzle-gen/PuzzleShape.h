#pragma once
// What a puzzle's line looks like to a player, read from the moves alone (no engine): how it
// starts, how the key move looks, the material, and the spite interpositions that only delay
// the mate (a piece thrown in front of a check and taken at once on that square).
#include <string>

#include "chess/Position.h"

namespace puzzlegen {

struct PuzzleShape {
    bool valid = false;
    int mateIn = 0;
    bool startInCheck = false; // the defender is in check before its first move
    bool kingBlunder = false;  // the defender's first move is a king move
    bool keyCheck = false;     // the solver's first move gives check
    bool keyCapture = false;   // ... or takes a piece (a promotion counts as not quiet too)
    bool keyPromotion = false;
    // Defender replies after the first move that block a check with a piece the solver's
    // next move takes on that square.
    int spiteInterpositions = 0;
    // The solver's material lead (pawn 1, knight and bishop 3, rook 5, queen 9) after the
    // defender's first move, and the most of it the solver gives away along the line.
    int solverLead = 0;
    int solverGivesUp = 0;
    int pieces = 0; // on the board at the start
    bool quietKey() const { return !keyCheck && !keyCapture && !keyPromotion; }
    // Every defender reply after its first move is a spite interposition: really a mate in 1
    // padded with pieces thrown away.
    bool padded() const { return mateIn >= 2 && spiteInterpositions == mateIn - 1; }
};

// A reply to a check that puts a piece other than the king on an empty square in the way.
bool interposes(const chess::Position& before, const std::string& reply);
// Whether the defender's first move `first` at `before` starts in check or moves the king.
bool checkOrKingStart(const chess::Position& before, const std::string& first);

// `moves`: the defender's first move, then the solver's and the defender's, UCI, spaces
// between. Invalid when the FEN or a move is not legal.
PuzzleShape puzzleShape(const std::string& fen, const std::string& moves);
// Empty unless the line is padded; then what pads it.
std::string paddingProblem(const std::string& fen, const std::string& moves);

} // namespace puzzlegen
