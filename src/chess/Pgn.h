#pragma once
#include "chess/Game.h"
#include "chess/Move.h"
#include "chess/Position.h"
#include "chess/Result.h"
#include <cstddef>
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Portable Game Notation: games as the text files chess programs exchange.
namespace chess {

struct PgnTag {
    std::string name;
    std::string value;
};

// One move of the main line with what the file says about it.
struct PgnMove {
    Move move;
    // The comments after the move, joined by a space (e.g. "[%eval 0.35] a fine move").
    std::string comment;
    // Numeric annotation glyphs: $n, and the suffixes ! ? !! ?? !? ?! as 1 to 6.
    std::vector<int> nags;
};

struct PgnGame {
    // In file order. SetUp and FEN are read into start; the writer derives them from start.
    std::vector<PgnTag> tags;
    Position start;
    std::vector<PgnMove> moves;
    // "1-0", "0-1", "1/2-1/2" or "*" (unfinished).
    std::string result = "*";
    // A comment before the first move.
    std::string comment;

    // The value of the first tag of that name; empty when there is none.
    std::string tag(std::string_view name) const;
    void setTag(std::string_view name, std::string_view value);
    // The main line played from start.
    Game game() const;
};

// The moves of a game with no comments, from the game's start.
PgnGame pgnOfGame(const Game& game, std::vector<PgnTag> tags, std::string result);

// The Seven Tag Roster first, in its order (a missing one as "?", Result from game.result), then
// SetUp "1" and FEN when the start is not the standard one, then the other tags in their order;
// the movetext with move numbers ("1. e4 e5", "12... Nf6" for black first), wrapped before 80
// columns, ending in the result and a blank line.
std::string writePgn(const PgnGame& game);

// The first game of a PGN text. Tolerant of what other programs write: comments in braces and
// after ';', NAGs, annotation suffixes, variations in parentheses (skipped), '%' escape lines,
// move numbers with or without a space, "0-0" castling, a missing result (then "*"). Refuses,
// with the reason, a FEN tag that is no legal position and a move that is not legal where it
// stands.
Result<PgnGame> readPgn(std::string_view text);
// Every game of a PGN text, in order; the first refusal stops the reading.
Result<std::vector<PgnGame>> readPgnGames(std::string_view text);

// Bounds on what a reading keeps and how far it goes, for files from outside: what is kept stays
// below them whatever the file holds.
struct PgnLimits {
    static constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();
    std::size_t tagValue = NONE;    // bytes kept of a tag value, cut on a whole UTF-8 character
    std::size_t comment = NONE;     // bytes kept of the comments on one move
    std::size_t nags = NONE;        // NAGs kept on one move
    std::size_t headerBytes = NONE; // the tags end within this many bytes, else the game is refused
    std::size_t plies = NONE;       // a game of more moves is refused
};
// The limit a refused reading ran into.
enum class PgnLimit { None, Header, Plies };

// The first game of a stream, read a buffer at a time and kept within the limits; refused as
// readPgn refuses, and when the tags or the moves pass their limit (then *passed says which).
Result<PgnGame> readPgn(std::istream& in, const PgnLimits& limits, PgnLimit* passed = nullptr);

} // namespace chess
