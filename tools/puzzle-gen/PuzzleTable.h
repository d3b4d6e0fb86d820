#pragma once
// The rows of the PUZZLE table of a puzzle database, and the structural checks that need
// no engine: theme names, numbering 1..n without gaps, FEN and move syntax, line lengths,
// repeated start positions.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle-gen/PuzzleRules.h"

namespace puzzlegen {

struct PuzzleRow {
    int64_t id = 0;
    std::string theme; // "mateIn1" … "mateIn5"
    int64_t number = 0;
    std::string fen;
    std::string moves;
    int rating = 0; // 0 in a database from before the ratings
};

// N of "mateInN", 0 for any other name.
int themeNumber(const std::string& theme);
std::string themeName(int mateIn);

// Reads every PUZZLE row in ID order; false with `error` when the file is no puzzle database.
bool readPuzzleRows(const std::string& path, std::vector<PuzzleRow>& rows, std::string& error);

struct RowFault {
    size_t row; // index into the rows
    Fault fault;
};

std::vector<RowFault> structuralFaults(const std::vector<PuzzleRow>& rows);

// "mateIn2 7 (ID 507)"
std::string describeRow(const PuzzleRow& row);

} // namespace puzzlegen
