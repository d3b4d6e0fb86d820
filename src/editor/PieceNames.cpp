#include "editor/PieceNames.h"

std::string pieceImageName(PIECE_TYPE type, PIECE_COLOR color, int skin) {
    static constexpr const char* kinds[] = {"rook_",  "knight_", "bishop_",
                                            "queen_", "king_",   "pawn_"};
    std::string name = kinds[type];
    name += color == BLACK ? "black_" : "white_";
    name += std::to_string(skin);
    name += ".png";
    return name;
}
