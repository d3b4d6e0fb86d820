#pragma once
#include "board/Skin.h"
#include "chess/Move.h"
#include "chess/Position.h"
#include "chess/Transition.h"
#include "stage/DrawNode.h"
#include "stage/Sprite.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace board {

// The board on screen as a function of what it is given: the picture with its coordinates, the
// pieces of a position, the last move's squares, a chosen square and its targets, the pieces
// each side has taken, and the slides of moves as they are made or taken back. It asks no rules
// question beyond what a position says of itself. The picture is SIDE design units square; its
// owner places and scales it. Main thread.
class BoardView {
public:
    static constexpr float SIDE = 1440;
    static constexpr float SQUARE = 180;
    // A piece stands on the bottom centre of its square, a little above the edge.
    static constexpr float PIECE_LIFT = 20;
    // Drawing order on the picture: marks under the pieces, a sliding piece above the others.
    static constexpr int MARK_Z = 0;
    static constexpr int PIECE_Z = 1;
    static constexpr int SLIDING_Z = 2;
    static constexpr int TARGET_Z = 99;
    static constexpr int DOT_Z = 999;
    static constexpr int COORDINATE_Z = 1000;
    // The coordinates' font: the smallest text on a board shown at full width, at most this
    // share of a square.
    static constexpr float COORDINATE_SIZE = 48;
    static constexpr float COORDINATE_MOST = 0.4f;
    static constexpr int CURSOR_Z = 1001;

    explicit BoardView(Skin skin = Skin{});
    // A board and pieces of the same number (2: the wood board and the classic pieces).
    explicit BoardView(int skin) : BoardView(Skin{skin, skin}) {}
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;
    ~BoardView();

    stage::Sprite* picture() const { return picture_.get(); }
    // The picture is shown at this scale: the coordinates grow to stay readable, up to a share
    // of a square; a picture too small for that (a thumbnail) shows none.
    void setShownScale(float scale);
    // The piece set's number, for pictures of pieces beside the board.
    int skin() const { return skin_.pieces; }
    const Skin& fullSkin() const { return skin_; }
    // Black's side at the bottom; the pieces and coordinates are shown again.
    void setBlackAtBottom(bool blackAtBottom);
    bool blackAtBottom() const { return blackAtBottom_; }

    // Shows the pieces of a position (or of a placement that may be no legal position) at once;
    // slides under way are cut short.
    void show(const chess::Position& position);
    void showPlacement(const std::array<chess::Piece, 64>& placement);
    // Plays a move as it is made, or taken back (a backwards transition), after the slides
    // already under way; `landed` runs once its pieces stand on their squares (and may play or
    // show more, but not destroy the view).
    void play(const chess::Transition& transition, std::function<void()> landed = {});
    bool isSliding() const { return running_; }
    // Runs `then` once every slide asked for so far has landed: at once when none is under way.
    void afterSlides(std::function<void()> then);

    // The last move's two squares; none hides them.
    void markLastMove(std::optional<chess::Move> move);
    // The chosen square in gold; none clears it.
    void markChosen(std::optional<chess::Square> square);
    // The keyboard's square cursor, a ring over the square; none hides it.
    void markCursor(std::optional<chess::Square> square);
    std::optional<chess::Square> cursor() const { return cursor_; }
    // The targets of a chosen piece: a dot on an empty square, a ring on a piece.
    void markTargets(const std::vector<chess::Square>& targets);
    const std::vector<chess::Square>& targets() const { return targets_; }
    // The kings' glow of a check, on the king of the side to move when it is in check.
    void flashCheck(const chess::Position& position);

    // The pieces each side has taken in the game so far, beside the board: the row of the side
    // at the bottom under it, the other's above; the side ahead in material shows its lead.
    void showTaken(const std::vector<chess::Piece>& takenByWhite,
                   const std::vector<chess::Piece>& takenByBlack, int whiteLead);
    void hideTaken();

    // The centre of a square in the picture's coordinates, and the square under a point of the
    // picture (none off the board).
    stage::Vec2 centre(chess::Square square) const;
    std::optional<chess::Square> squareAt(stage::Vec2 inPicture) const;
    // The centre of a square in world coordinates, as the picture is placed now.
    stage::Vec2 centreInWorld(chess::Square square) const;
    // Where a piece on the square stands (its sprite's position).
    stage::Vec2 standing(chess::Square square) const;
    // The sprite of the piece shown on a square; null for an empty one.
    stage::Sprite* pieceOn(chess::Square square) const;
    // The placement as shown (slides under way already count as made).
    chess::Piece shownOn(chess::Square square) const { return placement_[square]; }

private:
    struct Pending {
        chess::Transition transition;
        std::function<void()> landed;
    };
    void addCoordinates();
    stage::RefPtr<stage::Sprite> makePiece(chess::Piece piece, chess::Square square);
    void removePiece(chess::Square square);
    void start(const Pending& pending);
    void slide(stage::Sprite* sprite, chess::Square to, std::function<void()> arrived);
    void finish();
    void fill(stage::DrawNode& marks, chess::Square square, const stage::Color4F& colour);
    void drawTakenRow(const std::vector<chess::Piece>& taken, int lead, bool topRow);
    void addTakenPlate(const std::vector<chess::Piece>& taken, float left, float right,
                       float bottom);

    Skin skin_;
    bool blackAtBottom_ = false;
    float coordinateSize_ = COORDINATE_SIZE;
    bool coordinatesShown_ = true;
    stage::RefPtr<stage::Sprite> picture_;
    std::vector<stage::RefPtr<stage::Node>> coordinates_;
    stage::RefPtr<stage::DrawNode> lastMove_;
    stage::RefPtr<stage::DrawNode> chosen_;
    stage::RefPtr<stage::DrawNode> dots_;
    stage::RefPtr<stage::DrawNode> cursorMark_;
    std::optional<chess::Square> cursor_;
    std::vector<stage::RefPtr<stage::Node>> rings_;
    std::vector<chess::Square> targets_;
    std::array<chess::Piece, 64> placement_{};
    std::array<stage::RefPtr<stage::Sprite>, 64> pieces_;
    // Transitions waiting for their slides; the front one is under way.
    std::deque<Pending> queue_;
    bool running_ = false;
    int slidesLeft_ = 0;
    std::vector<std::function<void()>> afterSlides_;
    // The piece the front transition takes, still shown until its slide lands.
    stage::RefPtr<stage::Sprite> taken_;
};

// The keyboard's cursor ring around a square of the board picture's size, centred on `centre`.
void drawCursorRing(stage::DrawNode& marks, stage::Vec2 centre);

// The picture of a piece in a skin: "knight_black_2.png".
std::string pieceImage(chess::Piece piece, int skin);

} // namespace board
