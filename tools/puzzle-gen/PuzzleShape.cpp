#include "puzzle-gen/PuzzleShape.h"

#include "chess/Fen.h"
#include "puzzle-gen/PositionText.h"
#include "puzzle-gen/PuzzleRules.h"

#include <algorithm>

namespace puzzlegen {

namespace {

int materialLead(const chess::Position& pos, chess::Color side) {
    int lead = 0;
    for (int s = 0; s < 64; ++s) {
        chess::Piece p = pos.pieceOn(static_cast<chess::Square>(s));
        if (p != chess::Piece::None)
            lead += (chess::colorOf(p) == side ? 1 : -1) * chess::pieceValue(chess::typeOf(p));
    }
    return lead;
}

chess::Square squareOf(const std::string& uci, size_t at) {
    return chess::makeSquare(uci[at] - 'a', uci[at + 1] - '1');
}

} // namespace

bool interposes(const chess::Position& before, const std::string& reply) {
    if (!wellFormedMove(reply)) return false;
    chess::PieceType mover = chess::typeOf(before.pieceOn(squareOf(reply, 0)));
    return before.inCheck() && mover != chess::PieceType::King && mover != chess::PieceType::None &&
           before.pieceOn(squareOf(reply, 2)) == chess::Piece::None;
}

bool checkOrKingStart(const chess::Position& before, const std::string& first) {
    return before.inCheck() ||
           (wellFormedMove(first) &&
            chess::typeOf(before.pieceOn(squareOf(first, 0))) == chess::PieceType::King);
}

PuzzleShape puzzleShape(const std::string& fen, const std::string& moves) {
    PuzzleShape shape;
    MoveList line = splitMoves(moves);
    chess::Result<chess::Position> start = chess::readFen(fen);
    if (!start || line.size() < 2 || line.size() % 2 != 0) return shape;
    chess::Position pos = *start;
    shape.mateIn = static_cast<int>(line.size() / 2);
    shape.startInCheck = pos.inCheck();
    shape.kingBlunder = chess::typeOf(pos.pieceOn(squareOf(line[0], 0))) == chess::PieceType::King;
    for (int s = 0; s < 64; ++s)
        shape.pieces += pos.pieceOn(static_cast<chess::Square>(s)) != chess::Piece::None;
    chess::Color solver =
        pos.sideToMove() == chess::Color::White ? chess::Color::Black : chess::Color::White;
    for (size_t i = 0; i < line.size(); ++i) {
        std::optional<chess::Position> next = afterText(pos, line[i]);
        if (!next) return shape;
        if (i == 1) {
            shape.keyCheck = next->inCheck();
            chess::Piece mover = pos.pieceOn(squareOf(line[i], 0));
            bool enPassant =
                chess::typeOf(mover) == chess::PieceType::Pawn && line[i][0] != line[i][2];
            shape.keyCapture = enPassant || pos.pieceOn(squareOf(line[i], 2)) != chess::Piece::None;
            shape.keyPromotion = line[i].size() == 5;
        }
        if (i >= 2 && i % 2 == 0 && interposes(pos, line[i]) &&
            line[i + 1].substr(2, 2) == line[i].substr(2, 2))
            ++shape.spiteInterpositions;
        pos = *next;
        if (i == 0) shape.solverLead = materialLead(pos, solver);
        // What the defender takes back is what the solver gave.
        if (i >= 2 && i % 2 == 0)
            shape.solverGivesUp =
                std::max(shape.solverGivesUp, shape.solverLead - materialLead(pos, solver));
    }
    shape.valid = true;
    return shape;
}

std::string paddingProblem(const std::string& fen, const std::string& moves) {
    PuzzleShape shape = puzzleShape(fen, moves);
    if (!shape.valid || !shape.padded()) return "";
    return std::to_string(shape.spiteInterpositions) + " of the " +
           std::to_string(shape.mateIn - 1) + " replies are interpositions taken at once";
}

} // namespace puzzlegen
