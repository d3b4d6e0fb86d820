#include "board/Skin.h"

#include "user/UserModel.h"

#include <algorithm>

namespace board {

const std::vector<BoardTheme>& boardThemes() {
    static const std::vector<BoardTheme> themes = {
        // Coordinates of at least 4.5:1 against their squares (WCAG's text contrast).
        {2, "Wood", {255, 250, 240}, {60, 30, 10}, {138, 84, 50}, {236, 209, 170}},
        {3, "Green", {16, 32, 8}, {40, 60, 25}, {118, 150, 86}, {238, 238, 210}},
        // Squares far apart in lightness, and coordinates in the squares' opposite.
        {4, "High contrast", {255, 255, 255}, {0, 0, 0}, {0, 70, 170}, {255, 255, 255}},
    };
    return themes;
}

const std::vector<PieceSet>& pieceSets() {
    static const std::vector<PieceSet> sets = {{2, "Classic"}, {3, "Bold"}};
    return sets;
}

const BoardTheme& boardTheme(int id) {
    const auto& themes = boardThemes();
    auto it =
        std::find_if(themes.begin(), themes.end(), [id](const auto& t) { return t.id == id; });
    return it != themes.end() ? *it : themes.front();
}

Skin skinOfRecord(int value) {
    const Skin skin{value / 10, value % 10};
    const auto& themes = boardThemes();
    const auto& sets = pieceSets();
    const bool knownBoard = std::any_of(themes.begin(), themes.end(),
                                        [&](const auto& t) { return t.id == skin.board; });
    const bool knownPieces =
        std::any_of(sets.begin(), sets.end(), [&](const auto& s) { return s.id == skin.pieces; });
    return value > 0 && knownBoard && knownPieces ? skin : Skin{};
}

int recordOfSkin(Skin skin) {
    return 10 * skin.board + skin.pieces;
}

Skin chosenSkin() {
    return skinOfRecord(UserModel::getInstance()->getBoardType());
}

void chooseSkin(Skin skin) {
    UserModel::getInstance()->setBoardType(recordOfSkin(skinOfRecord(recordOfSkin(skin))));
}

std::string boardImage(const Skin& skin) {
    return "board_" + std::to_string(skin.board) + ".png";
}

} // namespace board
