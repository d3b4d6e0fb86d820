#include "game/GameRecord.h"

#include "chess/San.h"

bool GameRecord::follow(const chess::Game& game) {
    bool changed = false;
    if (start_ != game.start()) {
        start_ = game.start();
        moves_.clear();
        san_.clear();
        changed = true;
    }
    const std::vector<chess::Move>& moves = game.moves();
    std::size_t same = 0;
    while (same < moves_.size() && same < moves.size() && moves_[same] == moves[same])
        ++same;
    if (moves_.size() > same) {
        moves_.resize(same);
        san_.resize(same);
        changed = true;
    }
    for (std::size_t ply = same; ply < moves.size(); ++ply) {
        moves_.push_back(moves[ply]);
        san_.push_back(chess::sanText(game.positionAt(ply), moves[ply]));
        changed = true;
    }
    const chess::Position& now = game.position();
    checked_ = now.inCheck() ? std::optional(now.kingSquare(now.sideToMove())) : std::nullopt;
    return changed;
}

std::string GameRecord::moveListText(std::size_t from) const {
    const bool blackFirst = start_ && start_->sideToMove() == chess::Color::Black;
    const std::size_t first =
        start_ && !fromOne_ ? static_cast<std::size_t>(start_->fullmoveNumber()) : 1;
    std::string text;
    for (std::size_t ply = from; ply < san_.size(); ++ply) {
        const std::size_t counted = ply + (blackFirst ? 1 : 0);
        const std::string number = std::to_string(counted / 2 + first);
        if (!text.empty()) text += ' ';
        if (counted % 2 == 0)
            text += number + ". ";
        else if (ply == from)
            text += number + "... ";
        text += san_[ply];
    }
    return text;
}
