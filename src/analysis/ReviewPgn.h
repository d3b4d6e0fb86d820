#pragma once
#include "analysis/GameReview.h"
#include "chess/Pgn.h"

namespace analysis {

// A review kept in the game's PGN in the forms other programs read, so that any PGN viewer shows
// it and reopening the game needs no engine:
// - after each move a comment with "[%eval E]" for the position it leads to (White's side,
//   pawns or "#N", as ChessBase and lichess write it); the same before the first move for the
//   start position;
// - where the engine's best move is not the one played, its line as a variation of that move,
//   the position's eval after the variation's first move (that marks the variation as the
//   review's); where the move played was the engine's own, or the only legal one, no variation
//   (but for a review with no judged move, which writes no accuracy tag to say so);
// - each inaccuracy, mistake and blunder with its NAG ($6, $2, $4);
// - the tags WhiteAccuracy and BlackAccuracy ("87.3"), which also say that the review wrote
//   the file.
// A final position the rules settled (mate, a draw) gets no command; the engine's line from a
// final position that is not settled has no move to hang on and is not written.

// Writes the review into pgn, whose main line is the review's game. The game's own words in
// its comments and its own variations stay; earlier eval and best commands and review
// variations give way to the review's, and so do the move-quality NAGs ($1 to $6) of a move the
// review marks.
void annotatePgn(chess::PgnGame& pgn, const GameReview& review);
// The review a PGN holds. A position's line is the "[%best SAN ...]" of its comments (as older
// reviews wrote it), else the review's variation of the move played there, else, in a file the
// review wrote or for a forced move, the move played and the next position's line. A position
// whose move has no line to judge it by stays unknown, as does what is missing or unreadable.
GameReview reviewOfPgn(const chess::PgnGame& pgn);

} // namespace analysis
