#pragma once
#include "chess/Move.h"
#include "chess/Position.h"

#include <optional>

namespace ladder {

// How a player plays beside how well: how often it takes what a beginner sees when there is
// one, and how often it leaves its queen hanging.
struct Habits {
    int moves = 0;
    int freeChances = 0, freeTaken = 0;       // a piece of the other side hanging
    int recaptureChances = 0, recaptured = 0; // a capture just made that can be taken back
    int savingChances = 0, saved = 0;         // one of its pieces hanging, none after
    int mateChances = 0, mated = 0;           // a mate in one on the board
    int queenHung = 0;                        // its queen hanging after its move
    int sides = 0, castledBy15 = 0;           // games played, castled by move 15
    void add(const Habits& other);
};

// One move played: before is the position, justTaken the square the other side has just taken
// on.
void noteMove(Habits& habits, const chess::Position& before, std::optional<chess::Square> justTaken,
              chess::Move played);

} // namespace ladder
