#pragma once
#include "chess/Game.h"

#include <optional>
#include <string>
#include <vector>

// What the game screens read of a match's game in words: the move list in SAN and the king in
// check. It follows the game, keeping the SAN of the moves it has seen, so a frame that brings
// nothing new costs nothing. A plain value; main thread.
class GameRecord {
public:
    // Follows the game: the SAN of new moves, the moves taken back gone, all of it anew for
    // another start. True when anything changed.
    bool follow(const chess::Game& game);

    // The SAN of every move, in order.
    const std::vector<std::string>& sanMoves() const { return san_; }
    // "1. e4 e5 2. Nf3" from ply `from` on, numbered from the start's own move number as the
    // game's PGN is (or from 1, see numberFromOne); a black move first reads "1... e5" (or
    // "12... Nf6" for a later ply).
    std::string moveListText(std::size_t from = 0) const;
    // The move list counts from 1 whatever the start's own number (a puzzle's).
    void numberFromOne(bool fromOne) { fromOne_ = fromOne; }
    // The square of the king of the side to move when it is in check.
    std::optional<chess::Square> checkedKing() const { return checked_; }

private:
    std::optional<chess::Position> start_;
    std::vector<chess::Move> moves_;
    std::vector<std::string> san_;
    std::optional<chess::Square> checked_;
    bool fromOne_ = false;
};
