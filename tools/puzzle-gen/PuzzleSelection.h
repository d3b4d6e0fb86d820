#pragma once
// Chooses the puzzles of one theme from the verified candidates and numbers them from easier
// to harder: candidates are taken in their order, skipping any from a game that already gave
// a puzzle (in any theme) unless the two share nothing (see PuzzleRepeats), any whose line
// meets a position of a line already taken, any whose start looks like one already taken,
// any padded line (see PuzzleShape), any the survey's deep searches find already lost for the
// defender, and the starts in check or with a king move once they make up their share; the
// first `count` are then sorted by rating (see PuzzleRating), ties by FEN.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "puzzle-gen/PuzzleRepeats.h"
#include "puzzle-gen/WorkDb.h"

namespace puzzlegen {

struct TakenKeys {
    std::set<std::string> positions;
    std::map<std::string, std::vector<Placement>> games; // the starts taken from each game
    std::vector<Placement> starts;
};

struct SelectRules {
    // The survey's measures; without them a candidate is rated by its own effort alone.
    const std::map<std::pair<std::string, std::string>, Measures>* measures = nullptr;
    // With the deep standings: a candidate both engines find below this before the defender's
    // move is left out, and so is one without them.
    bool needStanding = false;
    int minStanding = -300;
    // At most this share (percent) of a theme's puzzles start in check or with a king move,
    // unless the theme has too few other candidates to fill it.
    int checkOrKingShare = 100;
};

std::vector<Candidate> selectPuzzles(const std::vector<Candidate>& candidates, size_t count,
                                     TakenKeys& taken, const SelectRules& rules = {});

} // namespace puzzlegen
