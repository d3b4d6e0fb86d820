#include "editor/EditorSquares.h"

namespace {
constexpr float PIECE_FOOT = 20;
} // namespace

std::optional<EditorSquare> dropSquare(stage::Vec2 anchor, float boardBottom) {
    // static_cast truncates toward zero, which the drop rule asks for.
    const int file = static_cast<int>(anchor.x / EDITOR_SQUARE_SIZE);
    const int rank = static_cast<int>((anchor.y - boardBottom) / EDITOR_SQUARE_SIZE);
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return std::nullopt;
    return EditorSquare{file, rank};
}

stage::Vec2 boardPoint(EditorSquare square, float boardBottom) {
    return {static_cast<float>(square.file) * EDITOR_SQUARE_SIZE + EDITOR_SQUARE_SIZE / 2,
            boardBottom + static_cast<float>(square.rank) * EDITOR_SQUARE_SIZE + PIECE_FOOT};
}
