#pragma once
#include "chess/Game.h"

#include <optional>
#include <string>
#include <vector>

// A board's game as the position model plays it: the start (the standard one, or the board's
// start FEN) and the UCI moves of its list. It gives the game screens their rules texts: the
// move list in SAN, the FEN, the king in check and why a game ended. A move that is not legal
// where it stands ends the replay there. A plain value; main thread.
class GameRecord {
public:
    GameRecord();

    // Follows the board: plays the new moves, takes back the ones gone (undo), or starts again
    // when the start changed. True when anything changed.
    bool follow(const std::string& startFen, const std::vector<std::string>& uciMoves);

    const chess::Game& game() const { return game_; }
    // False when the start FEN is no legal position (the record then stays empty).
    bool isValid() const { return valid_; }
    std::string fen() const;
    // The SAN of every move, in order.
    const std::vector<std::string>& sanMoves() const { return san_; }
    // "1. e4 e5 2. Nf3" from ply `from` on, numbered from 1 whatever the start's own number;
    // a black move first reads "1... e5" (or "12... Nf6" for a later ply).
    std::string moveListText(std::size_t from = 0) const;
    // The square of the king of the side to move when it is in check.
    std::optional<chess::Square> checkedKing() const;

private:
    void restart(const std::string& startFen);

    std::string startFen_;
    bool valid_ = true;
    chess::Game game_;
    std::vector<std::string> uci_;
    std::vector<std::string> san_;
};
