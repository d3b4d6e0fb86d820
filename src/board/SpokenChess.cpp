#include "board/SpokenChess.h"

#include "chess/MoveGen.h"
#include "chess/San.h"
#include "stage/Speech.h"
#include "user/UserModel.h"

namespace board {

namespace {

std::string textKey(const std::string& key) {
    return UserModel::getInstance()->getText(key);
}

std::string filledText(const std::string& key, const std::string& first,
                       const std::string& second = "") {
    std::string out = textKey(key);
    for (auto [mark, value] : {std::pair{"%1", &first}, std::pair{"%2", &second}})
        if (auto at = out.find(mark); at != std::string::npos) out.replace(at, 2, *value);
    return out;
}

std::string kindName(chess::PieceType type) {
    switch (type) {
    case chess::PieceType::King:
        return textKey("King");
    case chess::PieceType::Queen:
        return textKey("Queen");
    case chess::PieceType::Rook:
        return textKey("Rook");
    case chess::PieceType::Bishop:
        return textKey("Bishop");
    case chess::PieceType::Knight:
        return textKey("Knight");
    default:
        return textKey("Pawn");
    }
}

std::string sideName(chess::Color side) {
    return textKey(side == chess::Color::White ? "White" : "Black");
}

} // namespace

std::string spokenMove(const chess::Position& before, chess::Move move) {
    if (!chess::isLegal(before, move)) return {};
    const std::string san = chess::sanText(before, move);
    std::string said;
    if (move.kind() == chess::Move::CASTLING) {
        said = textKey(move.to() > move.from() ? "castles kingside" : "castles queenside");
    } else {
        const chess::PieceType kind = chess::typeOf(before.pieceOn(move.from()));
        const bool capture = san.find('x') != std::string::npos;
        const std::string to = chess::squareName(move.to());
        said = filledText(capture ? "%1 takes %2" : "%1 to %2", kindName(kind), to);
        if (move.kind() == chess::Move::PROMOTION)
            said += ", " + filledText("promotes to %1", kindName(move.promotion()));
    }
    if (san.back() == '#')
        said += ", " + textKey("checkmate");
    else if (san.back() == '+')
        said += ", " + textKey("check");
    return said;
}

std::string spokenSquare(const chess::Position& position, chess::Square square) {
    const chess::Piece piece = position.pieceOn(square);
    const std::string name = chess::squareName(square);
    if (piece == chess::Piece::None) return filledText("%1, empty", name);
    return name + ", " +
           filledText("%1 %2", sideName(chess::colorOf(piece)), kindName(chess::typeOf(piece)));
}

std::string spokenPieces(const chess::Position& position, chess::Color side) {
    std::string list;
    for (chess::PieceType kind :
         {chess::PieceType::King, chess::PieceType::Queen, chess::PieceType::Rook,
          chess::PieceType::Bishop, chess::PieceType::Knight, chess::PieceType::Pawn})
        for (int s = 0; s < 64; ++s) {
            const auto square = static_cast<chess::Square>(s);
            if (position.pieceOn(square) != chess::makePiece(side, kind)) continue;
            list += (list.empty() ? "" : ", ") + kindName(kind) + " " + chess::squareName(square);
        }
    return sideName(side) + ": " + list;
}

std::string spokenBoard(const chess::Position& position) {
    return spokenPieces(position, chess::Color::White) + ". " +
           spokenPieces(position, chess::Color::Black) + ". " +
           filledText("%1 to move", sideName(position.sideToMove()));
}

std::string speechLanguage() {
    return UserModel::getInstance()->getLanguage() == LANG_VIETNAMESE ? "vi" : "en";
}

void speak(const std::string& text, bool interrupt) {
    stage::Speech::getInstance()->say(text, speechLanguage(), interrupt);
}

} // namespace board
