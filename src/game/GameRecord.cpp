#include "game/GameRecord.h"

#include "chess/Fen.h"
#include "chess/San.h"

namespace {
// A start FEN shorter than this is the standard start.
constexpr std::size_t MIN_FEN_LENGTH = 4;
} // namespace

GameRecord::GameRecord() = default;

void GameRecord::restart(const std::string& startFen) {
    startFen_ = startFen;
    uci_.clear();
    san_.clear();
    valid_ = true;
    if (startFen.size() < MIN_FEN_LENGTH) {
        game_ = chess::Game();
        return;
    }
    chess::Result<chess::Position> start = chess::readFen(startFen);
    valid_ = static_cast<bool>(start);
    game_ = valid_ ? chess::Game(*start) : chess::Game();
}

bool GameRecord::follow(const std::string& startFen, const std::vector<std::string>& uciMoves) {
    bool changed = false;
    if (startFen != startFen_) {
        restart(startFen);
        changed = true;
    }
    std::size_t same = 0;
    while (same < uci_.size() && same < uciMoves.size() && uci_[same] == uciMoves[same])
        ++same;
    while (uci_.size() > same) {
        game_.takeBack();
        uci_.pop_back();
        san_.pop_back();
        changed = true;
    }
    if (!valid_) return changed;
    for (std::size_t i = same; i < uciMoves.size(); ++i) {
        const chess::Position before = game_.position();
        chess::Result<chess::Move> move = game_.playUci(uciMoves[i]);
        if (!move) break;
        uci_.push_back(uciMoves[i]);
        san_.push_back(chess::sanText(before, *move));
        changed = true;
    }
    return changed;
}

std::string GameRecord::fen() const {
    return chess::writeFen(game_.position());
}

std::string GameRecord::moveListText(std::size_t from) const {
    const bool blackFirst = game_.start().sideToMove() == chess::Color::Black;
    std::string text;
    for (std::size_t ply = from; ply < san_.size(); ++ply) {
        const std::size_t counted = ply + (blackFirst ? 1 : 0);
        const std::string number = std::to_string(counted / 2 + 1);
        if (!text.empty()) text += ' ';
        if (counted % 2 == 0)
            text += number + ". ";
        else if (ply == from)
            text += number + "... ";
        text += san_[ply];
    }
    return text;
}

std::optional<chess::Square> GameRecord::checkedKing() const {
    const chess::Position& pos = game_.position();
    if (!valid_ || !pos.inCheck()) return std::nullopt;
    return pos.kingSquare(pos.sideToMove());
}
