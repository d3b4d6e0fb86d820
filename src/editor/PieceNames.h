#pragma once
#include "editor/ChessTypes.h"
#include <string>

// Picture file names of pieces: kind prefix + colour prefix + skin + ".png".
std::string pieceImageName(PIECE_TYPE type, PIECE_COLOR color, int skin);
