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
    // Shows another picture (promotion, promotion taken back).
    void changeImage(const std::string& file);
    // The touch handler of the hit button (or of the piece button once it is gone).
    void onTouch(stage::Widget* sender, stage::TouchEventType type);

    virtual const std::string& getImage() const { return image; }
    virtual void setImage(const std::string& v) { image = v; }
    virtual PIECE_TYPE getType() const { return type; }
    virtual void setType(PIECE_TYPE v) { type = v; }
    virtual UNIQUE_PIECE_TYPE getUniqueType() const { return uniqueType; }
    virtual void setUniqueType(UNIQUE_PIECE_TYPE v) { uniqueType = v; }
    virtual PIECE_COLOR getColor() const { return color; }
    virtual void setColor(PIECE_COLOR v) { color = v; }
    virtual stage::Button* getButton() const { return button.get(); }
    virtual void setButton(stage::RefPtr<stage::Button> v) { button = std::move(v); }
    virtual stage::Button* getGridBtn() const { return gridBtn.get(); }
    virtual void setGridBtn(stage::RefPtr<stage::Button> v) { gridBtn = std::move(v); }
    virtual int getX() const { return x; }
    virtual void setX(int v) { x = v; }
    virtual int getY() const { return y; }
    virtual void setY(int v) { y = v; }
    virtual int getLastX() const { return lastX; }
    virtual void setLastX(int v) { lastX = v; }
    virtual int getLastY() const { return lastY; }
    virtual void setLastY(int v) { lastY = v; }
    virtual PieceDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(PieceDelegate* v) { delegate = v; }
    virtual float getXTouch() const { return xTouch; }
    virtual void setXTouch(float v) { xTouch = v; }
    virtual float getYTouch() const { return yTouch; }
    virtual void setYTouch(float v) { yTouch = v; }
    virtual int getZorder() const { return zorder; }
    virtual void setZorder(int v) { zorder = v; }
    virtual float getXPiece() const { return xPiece; }
    virtual void setXPiece(float v) { xPiece = v; }
    virtual float getYPiece() const { return yPiece; }
    virtual void setYPiece(float v) { yPiece = v; }
    virtual bool getMoveStarted() const { return moveStarted; }
    virtual void setMoveStarted(bool v) { moveStarted = v; }
    virtual bool getMoveAbled() const { return moveAbled; }
    virtual void setMoveAbled(bool v) { moveAbled = v; }
    virtual bool getIsDrag() const { return isDrag; }
    virtual void setIsDrag(bool v) { isDrag = v; }
    virtual int getTouchCount() const { return touchCount; }
    virtual void setTouchCount(int v) { touchCount = v; }
    virtual int getPawnAdvance() const { return pawnAdvance; }
    virtual void setPawnAdvance(int v) { pawnAdvance = v; }
    virtual int getMoveCount() const { return moveCount; }
    virtual void setMoveCount(int v) { moveCount = v; }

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
    int lastX = 0;
    int lastY = 0;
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
    int pawnAdvance = 0;
    int moveCount = 0;
};
