#include "chess/Outcome.h"

namespace chess {

std::string pgnResult(const Outcome& outcome) {
    if (!outcome.winner) return "1/2-1/2";
    return *outcome.winner == Color::White ? "1-0" : "0-1";
}

} // namespace chess
