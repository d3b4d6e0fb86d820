#pragma once
#include "chess/Pgn.h"

#include <string>

namespace analysis {

// Writes an analysis board's game into the games folder: the first time into a new file of its
// own ("2024-05-01_15-30-12_analysis.pgn"), after that over the same file (`path` names it once
// written). False with the reason, in a developer's words, when it cannot; nothing is lost then.
bool saveAnalysis(const chess::PgnGame& game, std::string& path, std::string& reason);

} // namespace analysis
