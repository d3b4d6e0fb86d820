/*
 * Answers a draw offer by checking one score against two limits: +20 is accepted only from ply 30
 * on, -150 at once.
 */
#include "match/DrawOffer.h"

namespace match {

bool computerAcceptsDraw(std::optional<int> ownScore, std::size_t pliesPlayed) {
    if (!ownScore) return false;
    if (*ownScore <= DRAW_WORSE_CP) return true;
    return *ownScore <= DRAW_LEVEL_CP && pliesPlayed >= DRAW_OPENING_PLIES;
}

} // namespace match
