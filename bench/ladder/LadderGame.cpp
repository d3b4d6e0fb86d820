#include "LadderGame.h"

#include "chess/GameEnd.h"

#include <chrono>

namespace ladder {

const std::vector<std::vector<std::string>>& openings() {
    static const std::vector<std::vector<std::string>> lines = {
        {"e2e4", "e7e5", "g1f3", "b8c6"}, {"e2e4", "c7c5", "g1f3", "d7d6"},
        {"e2e4", "e7e6", "d2d4", "d7d5"}, {"e2e4", "c7c6", "d2d4", "d7d5"},
        {"d2d4", "d7d5", "c2c4", "e7e6"}, {"d2d4", "g8f6", "c2c4", "g7g6"},
        {"c2c4", "e7e5", "b1c3", "g8f6"}, {"g1f3", "d7d5", "g2g3", "g8f6"},
        {"e2e4", "d7d5", "e4d5", "d8d5"}, {"d2d4", "d7d5", "c2c4", "c7c6"},
        {"e2e4", "e7e5", "f1c4", "g8f6"}, {"d2d4", "g8f6", "c2c4", "e7e6"},
        {"e2e4", "g7g6", "d2d4", "f8g7"}, {"e2e4", "d7d6", "d2d4", "g8f6"},
        {"d2d4", "f7f5", "g2g3", "g8f6"}, {"e2e4", "e7e5", "g1f3", "g8f6"},
    };
    return lines;
}

namespace {
const char* endingName(chess::Ending ending) {
    switch (ending) {
    case chess::Ending::Checkmate:
        return "checkmate";
    case chess::Ending::Stalemate:
        return "stalemate";
    case chess::Ending::InsufficientMaterial:
        return "no mating material";
    case chess::Ending::FiftyMoves:
        return "fifty moves";
    case chess::Ending::Repetition:
        return "repetition";
    case chess::Ending::None:
        break;
    }
    return "";
}

// The square a move takes on, if it takes.
std::optional<chess::Square> takenOn(const chess::Position& before, chess::Move m) {
    const bool takes =
        m.kind() == chess::Move::EN_PASSANT ||
        (m.kind() != chess::Move::CASTLING && before.pieceOn(m.to()) != chess::Piece::None);
    return takes ? std::optional(m.to()) : std::nullopt;
}
} // namespace

GameResult playGame(Side white, Side black, const std::vector<std::string>& opening, int maxPlies) {
    chess::Game game;
    GameResult result;
    std::optional<chess::Square> justTaken;
    for (const std::string& move : opening) {
        const chess::Position before = game.position();
        if (!game.playUci(move)) {
            result.ending = "failed: opening move " + move;
            return result;
        }
        justTaken = takenOn(before, game.moves().back());
    }
    bool castled[2] = {false, false};
    for (Side* side : {&white, &black})
        if (!side->player.newGame()) {
            result.whiteScore = side == &white ? 0 : 1;
            result.ending = "failed: " + side->player.error();
            return result;
        }
    while (game.ending() == chess::Ending::None && result.plies < maxPlies) {
        const bool whiteMoves = game.position().sideToMove() == chess::Color::White;
        Side& side = whiteMoves ? white : black;
        const auto start = std::chrono::steady_clock::now();
        const std::optional<chess::Move> move = side.player.move(game);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (!move) {
            result.whiteScore = whiteMoves ? 0 : 1;
            result.ending = "failed: " + side.player.error();
            return result;
        }
        (whiteMoves ? result.white : result.black).add(took.count(), side.replyPauseMs);
        const chess::Position before = game.position();
        noteMove(whiteMoves ? result.whiteHabits : result.blackHabits, before, justTaken, *move);
        castled[whiteMoves ? 0 : 1] |=
            move->kind() == chess::Move::CASTLING && before.fullmoveNumber() <= 15;
        justTaken = takenOn(before, *move);
        game.play(*move);
        ++result.plies;
    }
    for (int i = 0; i < 2; ++i) {
        Habits& habits = i == 0 ? result.whiteHabits : result.blackHabits;
        ++habits.sides;
        habits.castledBy15 += castled[i];
    }
    const chess::Ending ending = game.ending();
    if (ending == chess::Ending::Checkmate)
        result.whiteScore = game.position().sideToMove() == chess::Color::White ? 0 : 1;
    result.ending = ending == chess::Ending::None ? "move limit" : endingName(ending);
    return result;
}

} // namespace ladder
