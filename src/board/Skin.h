#pragma once
#include "stage/Types.h"

#include <string>
#include <vector>

namespace board {

// The look of the board and its pieces the player chose: a board picture ("board_N.png") and a
// piece set ("knight_white_N.png"), both drawn by tools/assets. The record keeps the pair as one
// number, 10 x board + pieces; anything else there (an older record's) is the default.
struct Skin {
    int board = 2;
    int pieces = 2;
    bool operator==(const Skin&) const = default;
};

struct BoardTheme {
    int id;
    // The interface text that names it.
    const char* name;
    // The coordinates' colours on the dark squares and on the light ones.
    stage::Color3B onDark, onLight;
    // The squares' own colours (the wood's average), for small pictures of the board.
    stage::Color3B dark, light;
};

struct PieceSet {
    int id;
    const char* name;
};

const std::vector<BoardTheme>& boardThemes();
const std::vector<PieceSet>& pieceSets();
const BoardTheme& boardTheme(int id);

Skin skinOfRecord(int value);
int recordOfSkin(Skin skin);
// The player's choice, as the user record holds it now.
Skin chosenSkin();
void chooseSkin(Skin skin);

std::string boardImage(const Skin& skin);

} // namespace board
