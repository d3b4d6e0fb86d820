#pragma once
#include "chess/Move.h"
#include "chess/Position.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Moves typed on a keyboard: SAN ("Nf3", "exd5", "O-O", "e8=Q") or UCI ("g1f3"), forgiving of
// case ("nf3"), zeros for castling and a missing "=" or check mark, as players type them.
namespace chess {

// How a typed text reads in a position.
struct TypedMove {
    enum class Verdict {
        EMPTY,      // nothing typed
        MOVE,       // one legal move: `move`
        NOT_A_MOVE, // not written as a move
        NO_PIECE,   // UCI from an empty square: `square`
        NOT_YOURS,  // UCI from the other side's piece: `square`
        ILLEGAL,    // written as a move, no legal move matches (`inCheck`: the king is)
        AMBIGUOUS,  // more than one legal move matches: `choices`, in SAN
    };
    Verdict verdict = Verdict::EMPTY;
    std::optional<Move> move;
    std::string square;
    bool inCheck = false;
    std::vector<std::string> choices;
};

TypedMove readTypedMove(const Position& pos, std::string_view typed);

// The legal moves whose SAN or UCI begins with the typed text, in SAN, in the generator's
// order; at most `limit`.
std::vector<std::string> completeTypedMove(const Position& pos, std::string_view typed,
                                           std::size_t limit = 8);

} // namespace chess
