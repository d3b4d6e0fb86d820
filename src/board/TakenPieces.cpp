#include "board/TakenPieces.h"

#include "chess/Bitboard.h"
#include "chess/Transition.h"

#include <algorithm>
#include <array>

namespace board {

namespace {

using chess::PieceType;

int material(const chess::Position& position, chess::Color side) {
    int total = 0;
    for (PieceType type :
         {PieceType::Pawn, PieceType::Knight, PieceType::Bishop, PieceType::Rook, PieceType::Queen})
        total += chess::pieceValue(type) * chess::popcount(position.pieces(side, type));
    return total;
}

// One side's taken pieces: the kinds in their order, each as often as it was taken.
struct Row {
    std::array<PieceType, 6> order{PieceType::Rook,  PieceType::Knight, PieceType::Bishop,
                                   PieceType::Queen, PieceType::King,   PieceType::Pawn};
    std::array<int, 7> counts{};

    void take(PieceType type) {
        const auto at = std::find(order.begin(), order.end(), type);
        std::rotate(at, at + 1, order.end());
        ++counts[chess::index(type)];
    }
    std::vector<chess::Piece> pieces(chess::Color colour) const {
        std::vector<chess::Piece> out;
        for (PieceType type : order)
            out.insert(out.end(), counts[chess::index(type)], chess::makePiece(colour, type));
        return out;
    }
};

} // namespace

TakenPieces takenPieces(const chess::Game& game) {
    return takenPieces(game, game.moves().size());
}

TakenPieces takenPieces(const chess::Game& game, std::size_t plies) {
    Row white, black;
    for (std::size_t ply = 0; ply < plies; ++ply) {
        const chess::Transition t = chess::transitionOf(game.positionAt(ply), game.moves()[ply]);
        if (!t.isCapture()) continue;
        Row& taker = chess::colorOf(t.captured) == chess::Color::Black ? white : black;
        taker.take(chess::typeOf(t.captured));
    }
    const chess::Position& now = game.positionAt(plies);
    return {white.pieces(chess::Color::Black), black.pieces(chess::Color::White),
            material(now, chess::Color::White) - material(now, chess::Color::Black)};
}

} // namespace board
