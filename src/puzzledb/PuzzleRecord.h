#pragma once
#include <string>
#include <vector>

class SQLiteHelper;

// One puzzle as read from the puzzle database, checked before it reaches a board: the FEN must
// be a legal position and the line must be legal move by move and end in mate. A missing or
// damaged puzzle comes back not usable, with an empty FEN and line. Main thread.
struct PuzzleRecord {
    std::string fen;
    // The moves, one space between each: what the board consumes move by move.
    std::string line;
    std::vector<std::string> moves;
    bool usable = false;

    static PuzzleRecord read(SQLiteHelper& db, int number, int theme);
    // The same check of a row's FEN and MOVES texts.
    static PuzzleRecord fromRow(const std::string& fen, const std::string& line);
    // The opponent, who makes the line's first move, has white (also when there is no puzzle).
    bool opponentIsWhite() const;
};

// The moves of a MOVES field, split at runs of any whitespace (spaces, tabs, line breaks). The
// one splitter of a puzzle line: the check and the play both read the line through it.
std::vector<std::string> splitMoveLine(const std::string& line);

// The database name ("mateIn1") and the interface title ("Mate In 1") of a theme 1..5;
// "" for any other number.
std::string puzzleThemeName(int theme);
std::string puzzleThemeTitle(int theme);
