#pragma once
#include "editor/EditorGrid.h"

#include <map>
#include <string>

// The counting rules that make an editor placement playable, and its FEN. Pure functions.

// Pieces of one colour per kind.
using PieceCounts = std::map<PIECE_TYPE, int>;

// One king, and the pawns plus the pieces that could only come from promotions number at most 8.
bool isHandValid(const PieceCounts& counts);

// No pawn on rank 1 or 8, and both colours pass isHandValid.
bool isValidPosition(const EditorGrid& grid);

// Placement from rank 8 down, then the side to move ("w" or "b"), the castling and en-passant
// fields ("-" for none) and the move counters, by default those of a game's start (" 0 1").
std::string makeFEN(const EditorGrid& grid, const std::string& sideToMove,
                    const std::string& castling = "-", const std::string& enPassant = "-",
                    int halfmoveClock = 0, int fullmoveNumber = 1);
