#pragma once
#include "analysis/Judgement.h"
#include "stage/Types.h"

#include <optional>

// The colour of a move's mark in the move list and in the line of the move shown; nullopt for a
// move without a mark.
inline std::optional<stage::Color4B> markColour(analysis::Judgement judgement) {
    switch (judgement) {
    case analysis::Judgement::Inaccuracy:
        return stage::Color4B{245, 205, 60, 255};
    case analysis::Judgement::Mistake:
        return stage::Color4B{255, 140, 40, 255};
    case analysis::Judgement::Blunder:
        return stage::Color4B{255, 80, 60, 255};
    default:
        return std::nullopt;
    }
}
