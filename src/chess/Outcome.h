#pragma once
#include "chess/Types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace chess {

// Why a game ended: by the rules of its last position, or for what the rules cannot see (a
// fallen flag, a resignation, an agreed draw).
enum class EndReason : std::uint8_t {
    Checkmate,
    Stalemate,
    Repetition,
    FiftyMoves,
    InsufficientMaterial,
    Time,
    Resignation,
    Agreement,
};

// How a game ended: the winning colour, none for a draw, and why. A plain value.
struct Outcome {
    std::optional<Color> winner;
    EndReason reason = EndReason::Checkmate;

    static Outcome win(Color winner, EndReason reason) { return {winner, reason}; }
    static Outcome draw(EndReason reason) { return {std::nullopt, reason}; }
    bool operator==(const Outcome&) const = default;
};

// PGN's result token: "1-0", "0-1" or "1/2-1/2".
std::string pgnResult(const Outcome& outcome);

} // namespace chess
