#pragma once
// How the numbers of a puzzle database changed from the database it replaces, so the game can
// move a player's solved marks with their puzzles. NUMBERING(VERSION) holds the version of the
// numbers (a database without it is version 0); RENUMBERING(VERSION, THEME, EARLIER_ID,
// THEME_ID) says, for each step up to a version, which number of the version before each kept
// puzzle had. A puzzle that is new at a step has no row there, and one that left has none.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle-gen/PuzzleTable.h"

namespace puzzlegen {

struct Renumbered {
    int version = 0; // the step from version - 1 to version
    std::string theme;
    int64_t earlier = 0;
    int64_t number = 0;
};

struct Numbering {
    int version = 0;
    std::vector<Renumbered> steps; // every step of the earlier versions, in order
};

// The numbering tables of a database; version 0 without steps when it has none.
bool readNumbering(const std::string& path, Numbering& numbering, std::string& error);

// The numbering of `now` as the successor of `earlier` (its rows and numbering): the same
// when every puzzle kept its number, else one version more with a step for each kept puzzle.
Numbering nextNumbering(const std::vector<PuzzleRow>& earlierRows, const Numbering& earlier,
                        const std::vector<PuzzleRow>& now);

} // namespace puzzlegen
