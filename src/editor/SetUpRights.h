#pragma once
#include "chess/Position.h"
#include "chess/Types.h"
#include "editor/EditorGrid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a set-up position holds beyond its pieces: castling rights and the en-passant square, as
// far as the pieces allow them, and the editor's placement as the position model's. Pure.

// The castling rights (chess::CastlingRight bits) whose king and rook stand on their squares.
std::uint8_t castlingOffered(const EditorGrid& grid);
// The squares a pawn of the side not to move may just have passed with a double step, where a
// pawn of the side to move stands ready to take it: the pawn on its fourth rank, the two squares
// behind it empty. In file order.
std::vector<chess::Square> enPassantOffered(const EditorGrid& grid, chess::Color toMove);

// The half-move clock and the number of the next move: a game's start's for a position built
// by hand, a pasted FEN's own otherwise, so a game from it numbers its moves from there.
struct MoveCounters {
    int halfmoveClock = 0;
    int fullmoveNumber = 1;
};

// The placement, side, the offered part of `castling`, the en-passant square (when offered)
// and the counters.
chess::Setup editorSetup(const EditorGrid& grid, chess::Color toMove, std::uint8_t castling,
                         std::optional<chess::Square> enPassant, MoveCounters counters = {});
// Its FEN: "placement side castling en-passant half-moves move".
std::string editorFen(const EditorGrid& grid, chess::Color toMove, std::uint8_t castling,
                      std::optional<chess::Square> enPassant, MoveCounters counters = {});
// The editor's placement of a set-up position.
EditorGrid gridOfSetup(const chess::Setup& setup);
