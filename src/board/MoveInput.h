#pragma once
#include "board/BoardView.h"
#include "board/KeyboardMoves.h"
#include "board/PromotionChooser.h"
#include "chess/Move.h"
#include "chess/Position.h"
#include "stage/Widget.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace board {

// Turns taps and drags on a board view into legal moves of the side to move. The finger going
// down on one of its pieces chooses it and marks its targets; a tap on a target, or the chosen
// piece dragged and let go there, makes the move, a pawn's last step through the promotion
// chooser. A piece let go anywhere else slides back and stays chosen. Nothing is taken while
// the view still slides a move. Main thread.
class MoveInput {
public:
    // How long a dragged piece let go off its targets takes to slide back.
    static constexpr float DRAG_RETURN_TIME = 0.15f;

    explicit MoveInput(BoardView& view);
    MoveInput(const MoveInput&) = delete;
    MoveInput& operator=(const MoveInput&) = delete;
    ~MoveInput();

    // The side to move of this position may enter a move; each one is handed to onMove.
    void enable(const chess::Position& position, std::function<void(chess::Move)> onMove);
    // No move is taken; a chosen piece, its targets and an open chooser go.
    void disable();
    bool isEnabled() const { return enabled_; }
    // The square of the chosen piece.
    std::optional<chess::Square> chosen() const { return chosen_; }
    // The targets of the chosen piece, or of the piece on `from`.
    std::vector<chess::Square> targetsOf(chess::Square from) const;
    bool isChoosingPromotion() const { return chooser_.isOpen(); }
    // Closes an open promotion chooser (the back key); false when none was open.
    bool closePromotion();
    // Typed moves and the square cursor on this board.
    KeyboardMoves& keyboard() { return *keyboard_; }
    // As a tap on the square: chooses a piece of the side to move, moves the chosen one to a
    // target, or lets a chosen piece go.
    void pickSquare(chess::Square square);

private:
    void onTouch(stage::Widget* pad, stage::TouchEventType type);
    void began(stage::Vec2 world);
    void moved(stage::Vec2 world);
    void released(stage::Vec2 world);
    void choose(chess::Square square);
    void unchoose();
    // The move to the target of the chosen piece: made, or the chooser opened for a promotion.
    void moveTo(chess::Square target);
    void make(chess::Move move);
    stage::Vec2 inPicture(stage::Vec2 world) const;

    BoardView& view_;
    PromotionChooser chooser_;
    stage::RefPtr<stage::Widget> pad_;
    std::unique_ptr<KeyboardMoves> keyboard_;
    bool enabled_ = false;
    chess::Position position_;
    chess::MoveList legal_;
    std::function<void(chess::Move)> onMove_;
    std::optional<chess::Square> chosen_;
    // The touch under way: the piece it took up, where it began, and whether it has dragged.
    std::optional<chess::Square> pressed_;
    std::optional<chess::Square> pressedTarget_;
    stage::Vec2 startWorld_;
    stage::Vec2 pieceStart_;
    bool dragging_ = false;
    bool farDrag_ = false;
};

} // namespace board
