#include "editor/SetUpRights.h"

#include "chess/Fen.h"
#include "editor/ChessTypes.h"
#include "editor/PositionRules.h"

#include <algorithm>

namespace {

UNIQUE_PIECE_TYPE codeAt(const EditorGrid& grid, chess::Square s) {
    return grid[static_cast<size_t>(chess::fileOf(s))][static_cast<size_t>(chess::rankOf(s))];
}

// The model's piece for an editor code: the codes are the game's PIECE_TYPE, +6 for black.
chess::Piece pieceOfCode(UNIQUE_PIECE_TYPE code) {
    if (code < UPT_WHITE_ROOK || code >= UPT_NONE) return chess::Piece::None;
    static constexpr chess::PieceType kinds[] = {chess::PieceType::Rook,   chess::PieceType::Knight,
                                                 chess::PieceType::Bishop, chess::PieceType::Queen,
                                                 chess::PieceType::King,   chess::PieceType::Pawn};
    const bool black = code >= UPT_BLACK_ROOK;
    return chess::makePiece(black ? chess::Color::Black : chess::Color::White,
                            kinds[black ? code - UPT_BLACK_ROOK : code]);
}

UNIQUE_PIECE_TYPE codeOfPiece(chess::Piece piece) {
    if (piece == chess::Piece::None) return UPT_NONE;
    int kind = 0;
    switch (chess::typeOf(piece)) {
    case chess::PieceType::Rook:
        kind = ROOK;
        break;
    case chess::PieceType::Knight:
        kind = KNIGHT;
        break;
    case chess::PieceType::Bishop:
        kind = BISHOP;
        break;
    case chess::PieceType::Queen:
        kind = QUEEN;
        break;
    case chess::PieceType::King:
        kind = KING;
        break;
    case chess::PieceType::Pawn:
        kind = PAWN;
        break;
    case chess::PieceType::None:
        return UPT_NONE;
    }
    return static_cast<UNIQUE_PIECE_TYPE>(kind +
                                          (chess::colorOf(piece) == chess::Color::Black ? 6 : 0));
}

struct CastlingHome {
    std::uint8_t right;
    UNIQUE_PIECE_TYPE king, rook;
    chess::Square kingSquare, rookSquare;
};

constexpr CastlingHome HOMES[] = {
    {chess::WHITE_KING_SIDE, UPT_WHITE_KING, UPT_WHITE_ROOK, chess::E1, chess::H1},
    {chess::WHITE_QUEEN_SIDE, UPT_WHITE_KING, UPT_WHITE_ROOK, chess::E1, chess::A1},
    {chess::BLACK_KING_SIDE, UPT_BLACK_KING, UPT_BLACK_ROOK, chess::E8, chess::H8},
    {chess::BLACK_QUEEN_SIDE, UPT_BLACK_KING, UPT_BLACK_ROOK, chess::E8, chess::A8},
};

} // namespace

std::uint8_t castlingOffered(const EditorGrid& grid) {
    std::uint8_t rights = 0;
    for (const CastlingHome& home : HOMES)
        if (codeAt(grid, home.kingSquare) == home.king &&
            codeAt(grid, home.rookSquare) == home.rook)
            rights = static_cast<std::uint8_t>(rights | home.right);
    return rights;
}

std::vector<chess::Square> enPassantOffered(const EditorGrid& grid, chess::Color toMove) {
    const bool white = toMove == chess::Color::White;
    // White to move: a black pawn on rank 5 passed rank 6 from rank 7.
    const int pawnRank = white ? 4 : 3, passedRank = white ? 5 : 2, startRank = white ? 6 : 1;
    const UNIQUE_PIECE_TYPE theirs = white ? UPT_BLACK_PAWN : UPT_WHITE_PAWN;
    const UNIQUE_PIECE_TYPE ours = white ? UPT_WHITE_PAWN : UPT_BLACK_PAWN;
    std::vector<chess::Square> squares;
    for (int file = 0; file < 8; ++file) {
        if (codeAt(grid, chess::makeSquare(file, pawnRank)) != theirs) continue;
        if (codeAt(grid, chess::makeSquare(file, passedRank)) != UPT_NONE ||
            codeAt(grid, chess::makeSquare(file, startRank)) != UPT_NONE)
            continue;
        const bool taker =
            (file > 0 && codeAt(grid, chess::makeSquare(file - 1, pawnRank)) == ours) ||
            (file < 7 && codeAt(grid, chess::makeSquare(file + 1, pawnRank)) == ours);
        if (taker) squares.push_back(chess::makeSquare(file, passedRank));
    }
    return squares;
}

chess::Setup editorSetup(const EditorGrid& grid, chess::Color toMove, std::uint8_t castling,
                         std::optional<chess::Square> enPassant, MoveCounters counters) {
    chess::Setup setup;
    for (int s = 0; s < 64; ++s)
        setup.board[static_cast<size_t>(s)] =
            pieceOfCode(codeAt(grid, static_cast<chess::Square>(s)));
    setup.sideToMove = toMove;
    setup.castling = static_cast<std::uint8_t>(castling & castlingOffered(grid));
    if (enPassant) {
        const auto offered = enPassantOffered(grid, toMove);
        if (std::find(offered.begin(), offered.end(), *enPassant) != offered.end())
            setup.enPassant = *enPassant;
    }
    setup.halfmoveClock = counters.halfmoveClock;
    setup.fullmoveNumber = counters.fullmoveNumber;
    return setup;
}

std::string editorFen(const EditorGrid& grid, chess::Color toMove, std::uint8_t castling,
                      std::optional<chess::Square> enPassant, MoveCounters counters) {
    const chess::Setup setup = editorSetup(grid, toMove, castling, enPassant, counters);
    std::string rights;
    for (int bit = 0; bit < 4; ++bit)
        if (setup.castling & (1 << bit)) rights += "KQkq"[bit];
    const std::string passed =
        setup.enPassant == chess::NO_SQUARE ? "-" : chess::squareName(setup.enPassant);
    return makeFEN(grid, toMove == chess::Color::White ? "w" : "b", rights.empty() ? "-" : rights,
                   passed, setup.halfmoveClock, setup.fullmoveNumber);
}

EditorGrid gridOfSetup(const chess::Setup& setup) {
    EditorGrid grid = emptyEditorGrid();
    for (int s = 0; s < 64; ++s)
        grid[static_cast<size_t>(chess::fileOf(static_cast<chess::Square>(s)))]
            [static_cast<size_t>(chess::rankOf(static_cast<chess::Square>(s)))] =
                codeOfPiece(setup.board[static_cast<size_t>(s)]);
    return grid;
}
