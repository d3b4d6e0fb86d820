#pragma once
// The figures of a verification run that describe the puzzles rather than their faults: the
// defender's standing before its move, the solver's colour, the piece that mates, the effort.
#include <cstdio>
#include <string>
#include <vector>

#include "puzzle-gen/PuzzleTable.h"

namespace puzzlegen {

struct CheckedPuzzle {
    const PuzzleRow* row = nullptr;
    int defenderCp = 0;
    uint64_t effort = 0;
    int exactChecks = 0;
    int engineChecks = 0;
};

// One block of lines per theme, written to `out`.
void printFigures(const std::vector<CheckedPuzzle>& checked, std::FILE* out);

// Spearman's rank correlation of two lists of the same length (ties share their mean rank).
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

// "white" or "black": the side that mates; "Q", "R", ... the kind of piece that mates.
std::string solverColour(const PuzzleRow& row);
char matingPiece(const PuzzleRow& row);

} // namespace puzzlegen
