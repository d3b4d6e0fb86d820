#pragma once
#include "board/BoardView.h"
#include "stage/Layer.h"

#include <functional>

namespace board {

// The column of four pieces a pawn may become (queen, rook, knight, bishop) from the square it
// promotes on, with a close button under them. Main thread.
class PromotionChooser {
public:
    static constexpr const char* NODE_NAME = "PROMOTION_CHOOSER";

    explicit PromotionChooser(BoardView& view) : view_(view) {}
    ~PromotionChooser() { close(); }

    // Opens for a pawn of `colour` promoting on `square`; `chosen` gets the kind, or
    // PieceType::None for the close button. Closes first one already open.
    void open(chess::Square square, chess::Color colour,
              std::function<void(chess::PieceType)> chosen);
    void close();
    bool isOpen() const { return panel_ != nullptr; }

private:
    void pick(chess::PieceType kind);

    BoardView& view_;
    stage::RefPtr<stage::LayerColor> panel_;
    std::function<void(chess::PieceType)> chosen_;
};

} // namespace board
