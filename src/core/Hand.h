#pragma once
#include "core/ChessTypes.h"
#include "core/Piece.h"
#include "core/PieceDelegate.h"
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class HandDelegate;

// One side of the board: owns its pieces (destroyed with the hand or when captured), knows its
// colour, where it sits and its king, and forwards its pieces' touches to the board.
// Main thread only.
class Hand : public PieceDelegate {
public:
    using PieceList = std::vector<std::unique_ptr<Piece>>;
    using PieceMap = std::array<std::array<Piece*, 8>, 8>;

    static std::unique_ptr<Hand> create();
    static std::unique_ptr<Hand> initWithInfo(HAND_POSITION position, PIECE_COLOR color);
    Hand();
    ~Hand() override;

    // PieceDelegate
    bool onPieceSelected(Piece* piece) override;
    void onPieceCaught(Piece* piece) override;
    void onPieceMoved(Piece* piece) override;
    void onPieceReleased(Piece* piece) override;

    virtual const PieceList& getPiece_list() const { return piece_list; }
    virtual void setPiece_list(PieceList v) { piece_list = std::move(v); }
    virtual const PieceMap& getPiece_Map() const { return piece_Map; }
    virtual void setPiece_Map(const PieceMap& v) { piece_Map = v; }
    virtual Piece* getKing() const { return king; }
    virtual void setKing(Piece* v) { king = v; }
    virtual Piece* getSelectedPiece() const { return selectedPiece; }
    virtual void setSelectedPiece(Piece* v) { selectedPiece = v; }
    virtual const std::vector<int>& getYList() const { return yList; }
    virtual void setYList(const std::vector<int>& v) { yList = v; }
    virtual HandDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(HandDelegate* v) { delegate = v; }
    virtual HAND_POSITION getHandPosition() const { return handPosition; }
    virtual void setHandPosition(HAND_POSITION v) { handPosition = v; }
    virtual PIECE_COLOR getPieceColor() const { return pieceColor; }
    virtual void setPieceColor(PIECE_COLOR v) { pieceColor = v; }
    virtual int getBoardType() const { return boardType; }
    virtual void setBoardType(int v) { boardType = v; }
    virtual bool getIsAIHand() const { return isAIHand; }
    virtual void setIsAIHand(bool v) { isAIHand = v; }
    virtual float getBoardHeight() const { return boardHeight; }
    virtual void setBoardHeight(float v) { boardHeight = v; }
    virtual int getAttack() const { return attack; }
    virtual void setAttack(int v) { attack = v; }
    virtual int getMaxAttack() const { return maxAttack; }
    virtual void setMaxAttack(int v) { maxAttack = v; }

    // The standard start set-up of this side.
    void initBoardOnGameBegin();

    // Takes ownership; the last KING added becomes the king.
    void addPiece(std::unique_ptr<Piece> piece);
    Piece* getPieceAtIndex(int i) const;
    int getTotalPiece() const { return static_cast<int>(piece_list.size()); }
    // Destroys the piece.
    void removePiece(Piece* piece);
    void onPieceGetCaught(Piece* piece) { removePiece(piece); }
    void removeAllPiece();
    Piece* addNewPieceWhileUndo(PIECE_TYPE type, int x, int y);
    void disableAllPiecess();

    // Places at once (animate = false) or slides and reports onPieceSet when it lands.
    void setPieceAtPos(int x, int y, Piece* piece, bool animate);
    void moveAndPromotePawn(int x, int y, Piece* pawn, PIECE_TYPE kind);
    void quickMoveAndPromotePawn(int x, int y, Piece* pawn, PIECE_TYPE kind);
    void setPiecePosition(Piece* piece, float boardHeight);
    // (col * 180 + 90, row * 180 + 20) in the board picture; the third argument is unused.
    static std::array<float, 2> getBoardPosition(int col, int row, float boardHeight);

    // Whether new pieces get pictures (boards that only answer rules questions have none).
    void setPiecePictures(bool on) { piecePictures = on; }
    // Where the hand's sounds go (the board's environment).
    void setSoundPlayer(std::function<void(const std::string&)> player) {
        soundPlayer = std::move(player);
    }

    void handAttack(bool) {}
    // Material in pawns (rook 5, knight 3, bishop 3, queen 9), for the lost-pieces panel.
    int getTotalPiecesValue() const;

    // Slides a piece, then reports the move (promotion = NO_PROMOTION for none).
    void pieceMoveAnimation(Piece* piece, float speed, float fromX, float fromY, float toX,
                            float toY, PIECE_TYPE promotion);
    void addKingAttackedFx();
    void addChessEffect(Piece* piece, const std::string& prefix);

private:
    // Turns the piece into kind: picture, type and unique code.
    void promotePiece(Piece* piece, PIECE_TYPE kind);
    std::unique_ptr<Piece> makePiece(PIECE_TYPE type) const;
    void playSound(const std::string& file) const;
    void slideButton(Piece* piece, int toX, int toY, std::function<void()> landed);

    PieceList piece_list;
    PieceMap piece_Map{};
    Piece* king = nullptr;
    Piece* selectedPiece = nullptr;
    std::vector<int> yList;
    HandDelegate* delegate = nullptr;
    HAND_POSITION handPosition = HAND_BOTTOM;
    PIECE_COLOR pieceColor = WHITE;
    int boardType = 2;
    bool isAIHand = false;
    float boardHeight = 1440.0f;
    int attack = 0;
    int maxAttack = 15;
    bool piecePictures = true;
    std::function<void(const std::string&)> soundPlayer;
};
