#pragma once
#include "editor/ChessTypes.h"
#include "stage/Button.h"
#include <memory>
#include <string>

class PieceDelegate;

// One piece of the position editor: kind, colour and square, shown as a button (retained by the
// piece) with a square-sized hit button, dragged or tapped into place. Owned by the editor's
// scene. Main thread only.
class Piece {
public:
    // A piece with the given kind and colour; image from kind, colour and skin. Square and unique
    // code are set by the caller.
    static std::unique_ptr<Piece> createWithInfo(PIECE_TYPE type, PIECE_COLOR color, int skin);
    // The same piece without any picture, for boards that only answer rules questions.
    static std::unique_ptr<Piece> createWithoutPicture(PIECE_TYPE type, PIECE_COLOR color,
                                                       int skin);
    Piece(PIECE_TYPE type, PIECE_COLOR color);
    virtual ~Piece();

    // Removes the hit button and turns the button's touch input and pressed effect off.
    void disable();
    // Removes the hit button; the piece button itself then takes the touches.
    void removeGridBtn();
    // Takes the button off the board picture (the piece keeps it).
    void detachButton();
    // The touch handler of the hit button (or of the piece button once it is gone).
    void onTouch(stage::Widget* sender, stage::TouchEventType type);

    const std::string& getImage() const { return image; }
    void setImage(const std::string& v) { image = v; }
    PIECE_TYPE getType() const { return type; }
    UNIQUE_PIECE_TYPE getUniqueType() const { return uniqueType; }
    void setUniqueType(UNIQUE_PIECE_TYPE v) { uniqueType = v; }
    PIECE_COLOR getColor() const { return color; }
    void setColor(PIECE_COLOR v) { color = v; }
    stage::Button* getButton() const { return button.get(); }
    stage::Button* getGridBtn() const { return gridBtn.get(); }
    int getX() const { return x; }
    void setX(int v) { x = v; }
    int getY() const { return y; }
    void setY(int v) { y = v; }
    PieceDelegate* getDelegate() const { return delegate; }
    void setDelegate(PieceDelegate* v) { delegate = v; }
    bool getMoveStarted() const { return moveStarted; }
    void setMoveAbled(bool v) { moveAbled = v; }
    bool getIsDrag() const { return isDrag; }
    void setIsDrag(bool v) { isDrag = v; }

private:
    void buildButtons();
    void onTouchBegan(stage::Widget* sender);
    void onTouchMoved(stage::Widget* sender);
    void onTouchEnded();
    // The lift of a dragged piece above the finger's track (see onTouchMoved).
    float liftFor(float dx, float dy) const;

    std::string image;
    PIECE_TYPE type;
    UNIQUE_PIECE_TYPE uniqueType;
    PIECE_COLOR color;
    stage::RefPtr<stage::Button> button;
    stage::RefPtr<stage::Button> gridBtn;
    int x = 0;
    int y = 0;
    PieceDelegate* delegate = nullptr;
    float xTouch = 0;
    float yTouch = 0;
    int zorder = 0;
    float xPiece = 0;
    float yPiece = 0;
    bool moveStarted = false;
    bool moveAbled = false;
    bool isDrag = false;
    int touchCount = 0;
};
