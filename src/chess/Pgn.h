#pragma once
#include "chess/Game.h"
#include "chess/Move.h"
#include "chess/PgnLimits.h"
#include "chess/Position.h"
#include "chess/Result.h"
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Portable Game Notation: games as the text files chess programs exchange, kept whole: tags in
// their order, the main line with its variations to any depth, comments, NAGs and results.
namespace chess {

struct PgnTag {
    std::string name;
    std::string value;
    bool operator==(const PgnTag&) const = default;
};

struct PgnLine;

// One move with what the file says about it.
struct PgnMove {
    // Move{} is a null move (a pass, "--" or ChessBase's "Z0"), kept as analysis shows it.
    Move move;
    // Numeric annotation glyphs: $n, and the suffixes ! ? !! ?? !? ?! as 1 to 6.
    std::vector<int> nags;
    // The comments after the move, each as written between its braces ("[%eval 0.35] fine").
    std::vector<std::string> comments;
    // Lines played instead of this move, from the position before it.
    std::vector<PgnLine> variations;
    bool operator==(const PgnMove&) const = default;
};

// A sequence of moves: a game's main line, or a variation.
struct PgnLine {
    // The comments before the first move (all of them in a line without moves).
    std::vector<std::string> comments;
    std::vector<PgnMove> moves;
    // A variation's comments after its closing parenthesis, before what follows it.
    std::vector<std::string> after;
    bool operator==(const PgnLine&) const = default;
};

struct PgnGame {
    // In file order, unknown ones included; the writer keeps the FEN tag to `start`.
    std::vector<PgnTag> tags;
    Position start;
    PgnLine line;
    // "1-0", "0-1", "1/2-1/2" or "*" (unfinished).
    std::string result = "*";

    bool operator==(const PgnGame&) const = default;
    // The value of the first tag of that name; empty when there is none.
    std::string tag(std::string_view name) const;
    // Changes the first tag of that name, or adds one at the end.
    void setTag(std::string_view name, std::string_view value);
    // The main line played from start, up to its first null move (a game holds moves only).
    Game game() const;
};

// The main line in SAN, moves apart by a space, "--" for a null move.
std::string sanMainLine(const PgnGame& game);

// The moves of a game with no comments, from the game's start, with the Seven Tag Roster first
// (a missing one as "?", Result from result), SetUp and FEN when the start is not the standard
// one, then the other tags in their order.
PgnGame pgnOfGame(const Game& game, std::vector<PgnTag> tags, std::string result);

// The tags in their order, SetUp "1" and FEN after the roster when the start is not the
// standard one and no FEN tag says it. The movetext with move numbers ("1. e4 e5", "12... Nf6"
// for black after a comment, a variation or at a line's start), variations in parentheses,
// lines broken before 80 columns (never inside a [%...] command), the result and a blank line.
// A comment that holds '}' is written after ';' to the end of its line. Reading the text back
// gives the same game, and writing that again the same bytes.
std::string writePgn(const PgnGame& game);

// Why a reading stopped, beside its message: a limit it passed, or a variant it does not play
// (a Chess960 start whose castling is not chess's, another game than chess).
enum class PgnLimit { None, Header, Plies, Moves, Depth, Word, Variant };

// One game of a text as read: the game, or why it was refused with the tags read before that.
struct PgnEntry {
    Result<PgnGame> game = Result<PgnGame>::fail("no game");
    std::vector<PgnTag> tags;
    // The bytes of the text the game takes, from its first tag or move to its result.
    std::size_t begin = 0, end = 0;
    PgnLimit passed = PgnLimit::None;
};

// The games of a text one at a time, each read whole or refused with the reason; after a refusal
// the reading goes on at the next game's tags. Tolerant of what other programs write: a UTF-8
// byte-order mark, comments in braces and after ';', NAGs and the suffixes and symbols of
// annotators (!?, +-, =), '%' escape lines, move numbers with or without a space, "0-0"
// castling, moves in UCI notation (e2e4, e1h1 for castling), null moves ("--", "Z0"), "e.p.",
// empty lines anywhere, a missing result (the tag's, else "*"). Refuses a FEN tag that is no
// legal position, a variant other than chess (a Chess960 start only when its castling is
// chess's), a move that is not legal where it stands, and what passes the limits. Time and
// memory grow with the text, no faster. The text or stream must outlive the reader. Any thread.
class PgnReader {
public:
    explicit PgnReader(std::string_view text, PgnLimits limits = {});
    // A temporary text would be gone before the reading.
    explicit PgnReader(std::string&&, PgnLimits = {}) = delete;
    // From a stream, a buffer at a time: a listing need not load a big file to read its first
    // game.
    explicit PgnReader(std::istream& in, PgnLimits limits = {});
    ~PgnReader();
    PgnReader(const PgnReader&) = delete;
    PgnReader& operator=(const PgnReader&) = delete;

    // False when no game is left.
    bool next(PgnEntry& entry);

private:
    struct State;
    std::unique_ptr<State> state;
};

// The first game of a PGN text.
Result<PgnGame> readPgn(std::string_view text, const PgnLimits& limits = {});
// The first game of a stream, read a buffer at a time; *passed says which limit a refusal ran
// into.
Result<PgnGame> readPgn(std::istream& in, const PgnLimits& limits, PgnLimit* passed = nullptr);
// Every game of a PGN text, in order; the first refusal stops the reading.
Result<std::vector<PgnGame>> readPgnGames(std::string_view text, const PgnLimits& limits = {});

} // namespace chess
