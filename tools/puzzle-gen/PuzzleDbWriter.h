#pragma once
// Writes the game's puzzle database: PUZZLE(ID, THEME, THEME_ID, FEN, MOVES, RATING) (the
// rating last, so readers of the first five columns read on), FORGO(PIECENAME, MOVES),
// language(ENGLISH, VIETNAMESE) and the numbering tables (see PuzzleNumbering), into a new
// file that replaces `path` only when everything was written.
#include <string>
#include <vector>

#include "puzzle-gen/PuzzleNumbering.h"
#include "puzzle-gen/PuzzleTable.h"
#include "puzzle-gen/TextTable.h"

namespace puzzlegen {

bool writePuzzleDb(const std::string& path, const std::vector<PuzzleRow>& puzzles,
                   const TextRows& forgo, const TextRows& language, std::string& error,
                   const Numbering& numbering = {});

// Replaces the language table of an existing puzzle database in one transaction; the puzzles
// and FORGO rows are left as they are.
bool replaceLanguageTable(const std::string& path, const TextRows& language, std::string& error);

} // namespace puzzlegen
