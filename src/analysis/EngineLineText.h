#pragma once
#include "analysis/LiveAnalysis.h"
#include "chess/Position.h"

#include <cstddef>
#include <string>

namespace analysis {

// "+0.35" or "-1.20" in pawns from White's side, "#3" / "#-3" for a mate.
std::string scoreText(const Score& score);
// One engine line as the analysis board shows it: "+0.35  d18  12... Nf6 13. e5 Nd5", at most
// `moves` moves of it in SAN numbered from the position.
std::string engineLineText(const chess::Position& from, const EngineLine& line,
                           std::size_t moves = 8);

} // namespace analysis
