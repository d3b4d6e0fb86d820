#pragma once
#include <string>

class SQLiteHelper;

// One puzzle as read from the puzzle database, checked before it reaches a board: the FEN must
// be a legal position and the line must be legal move by move and end in mate. A missing or
// damaged puzzle comes back not usable, with an empty FEN and line. Main thread.
struct PuzzleRecord {
    std::string fen;
    std::string line;
    bool usable = false;

    static PuzzleRecord read(SQLiteHelper& db, int number, int theme);
    // The opponent, who makes the line's first move, has white: the side field is not "b".
    bool opponentIsWhite() const;
};

// The database name ("mateIn1") and the interface title ("Mate In 1") of a theme 1..5;
// "" for any other number.
std::string puzzleThemeName(int theme);
std::string puzzleThemeTitle(int theme);
