#pragma once
#include "board/BoardView.h"
#include "chess/Position.h"
#include "editor/EditorGrid.h"
#include "editor/PieceDelegate.h"
#include "editor/PositionRules.h"
#include "editor/RightsPanel.h"
#include "editor/SetUpRights.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"
#include "stage/Sprite.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EditorKeyboard;
class Piece;

// The position editor: pieces are dragged from a palette of the twelve kinds onto an empty
// board (or a palette piece is tapped, then the squares it goes on), moved between squares or
// dragged off it, and the side to move is chosen. OK stores a
// playable position as the user's custom FEN and pops the scene; exit pops it unchanged. It is
// pushed on top of the screen that opens it. Owns every piece it made (hidden ones too); the
// container owns their buttons. Main thread.
class BoardPositionScene : public stage::LayerGradient, public PieceDelegate {
public:
    // A scene holding a new position editor.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<BoardPositionScene> create();
    BoardPositionScene();
    ~BoardPositionScene() override;

    bool init() override;
    virtual void loadLayer();
    // Builds the editor again for a new visible size with the same pieces on the same squares
    // and the same side to move.
    void relayout();
    virtual void showCoordinate();
    virtual void clearBoard();
    virtual bool isValidPosition();
    virtual bool isHandValid(const PieceCounts& counts);
    // The check test; when the side not to move is not in check, stores the FEN and closes.
    virtual bool addBoardAndCheckAttack();
    virtual std::string makeFEN();

    // PieceDelegate
    bool onPieceSelected(Piece* piece) override;
    void onPieceCaught(Piece* piece) override;
    void onPieceMoved(Piece* piece) override;
    void onPieceReleased(Piece* piece) override;
    // A palette piece tapped is chosen for the squares tapped next (tapped again: no longer);
    // a board piece tapped while one is chosen gives way to it, or goes when of the same kind.
    void onPieceTapped(Piece* piece) override;
    // A tap on an empty square puts the chosen kind there.
    void onBoardTapped(stage::Vec2 at);

    // True for a piece standing on the board, false for a palette piece.
    static bool isSmallPiece(const Piece* piece);

    // The buttons' actions, as a finished touch on each runs them.
    void onClearButton();
    // The pieces of a game's start, White to move, every castling right.
    void onStartPositionButton();
    // The analysis board opens on the position when it is playable; otherwise says why not.
    void onAnalysisButton();
    void onOkButton();
    void onExitButton();
    void onSideButton(const std::string& side);
    // Sets the editor to the FEN on the clipboard when it is a legal position; otherwise shows
    // why not and changes nothing.
    void onPasteButton();
    // On a screen too short for them under the palette: the castling and en-passant rows in a
    // dialog.
    void onRightsButton();
    // Puts a piece of that kind on the square, or empties it (the keyboard's placing).
    void placeByKey(std::optional<UNIQUE_PIECE_TYPE> piece, EditorSquare square);
    EditorKeyboard* getKeyboard() const { return keyboard.get(); }
    // Puts a position on the board: its pieces, side to move, castling rights, en-passant square
    // and move counters.
    void setUpPosition(const chess::Setup& setup);

    stage::Layer* getContainer() const { return container.get(); }
    stage::Sprite* getBoardSprite() const { return boardSprite.get(); }
    stage::Sprite* getSideMarker() const { return sideMarker.get(); }
    float getBoardBottom() const { return boardBottom; }
    const std::map<Piece*, stage::Vec2>& getHomePositions() const { return homePositions; }
    const EditorGrid& getGrid() const { return grid; }
    const std::vector<std::unique_ptr<Piece>>& getPieces() const { return pieces; }
    const std::string& getSideToMove() const { return sideToMove; }
    stage::Button* getClearButton() const { return clearButton.get(); }
    stage::Button* getOkButton() const { return okButton.get(); }
    stage::Button* getExitButton() const { return exitButton.get(); }
    stage::Button* getWhiteSideButton() const { return whiteSideButton.get(); }
    stage::Button* getBlackSideButton() const { return blackSideButton.get(); }
    stage::Button* getPasteButton() const { return pasteButton.get(); }
    stage::Button* getStartPositionButton() const { return startPositionButton.get(); }
    stage::Button* getAnalysisButton() const { return analysisButton.get(); }
    // "White to move" or "Black to move", over the side buttons.
    stage::Label* getSideLabel() const { return sideLabel.get(); }
    // The palette piece chosen by a tap; null when none is.
    const Piece* getChosenKind() const { return chosenKind; }
    const MoveCounters& getCounters() const { return counters; }
    // The short screen's button that opens the rights dialog; null when the rows are shown.
    stage::Button* getRightsButton() const { return rightsButton.get(); }
    // The rows under the palette, or those of the open dialog; null when neither is there.
    RightsPanel* getRightsPanel() const { return shownRights; }
    // The castling rights asked for (they count only where offered) and the en-passant square.
    std::uint8_t getCastlingChosen() const { return castlingChosen; }
    std::optional<chess::Square> getEnPassantChosen() const { return enPassantChosen; }

private:
    // Layout steps of loadLayer; each returns what the next one places against.
    float addTopButtons(float top);
    void addPalette(PIECE_COLOR color, float rowY, float scale);
    stage::RefPtr<stage::Button> addSideButton(PIECE_COLOR color, float rowY);
    void addPaletteBackground(float blackRowY, float scale);
    void addKeyboard();
    void moveSideMarkerTo(const stage::Button* button);
    void addSideLabel(float whiteRowTop);
    void addAnalysisButton(float under);
    float sideLineY(float under) const;
    // The position set up, when it is one a game can start from; the reason shows otherwise.
    std::optional<chess::Position> playablePosition();
    void addBoardTapCatcher();
    void chooseKind(Piece* kind);

    // Pieces.
    void preparePiece(Piece& piece, stage::Vec2 at, float scale);
    void placeNewBoardPiece(const Piece& paletteKind, EditorSquare square);
    void returnHome(Piece* piece);

    // Shows why the position cannot be played (the message fades by itself).
    void showInvalidPosition(const std::string& text);
    void close();
    chess::Color sideColor() const;
    void addPasteAndRightsButtons(float top, float scale);
    void addStartPositionButton(float top, float scale);
    // Every board piece hidden and the grid emptied.
    void removeBoardPieces();
    void addRights(float paletteBottom);
    // Brings the castling boxes and the en-passant square up to date with the placement.
    void refreshRights();
    void toggleCastling(std::uint8_t right);
    void nextEnPassant();
    RightsPanel::Actions rightsActions();
    // Board pieces for every square of the grid, made from the palette pieces.
    void placePieces(const EditorGrid& placed);

    stage::Size visibleSize;
    stage::RefPtr<stage::Layer> container;
    stage::RefPtr<stage::Sprite> sideMarker;
    stage::RefPtr<stage::Sprite> boardSprite;
    float boardBottom = 0;
    std::map<Piece*, stage::Vec2> homePositions;
    EditorGrid grid = emptyEditorGrid();
    std::vector<std::unique_ptr<Piece>> pieces;
    std::string sideToMove = "w";

    stage::RefPtr<stage::Button> clearButton;
    stage::RefPtr<stage::Button> okButton;
    stage::RefPtr<stage::Button> exitButton;
    stage::RefPtr<stage::Button> whiteSideButton;
    stage::RefPtr<stage::Button> blackSideButton;
    // The scale of the palette and board pieces: 1 on a phone, H / design height on a tablet.
    float pieceScale = 1;
    bool isTablet = false;
    // Set once the editor has asked to be popped, so a second tap cannot pop the opener too.
    bool closing = false;
    std::uint8_t castlingChosen = chess::ALL_CASTLING;
    std::optional<chess::Square> enPassantChosen;
    stage::RefPtr<RightsPanel> rightsPanel;
    RightsPanel* shownRights = nullptr;
    stage::RefPtr<stage::Button> pasteButton;
    stage::RefPtr<stage::Button> rightsButton;
    stage::RefPtr<stage::Button> startPositionButton;
    stage::RefPtr<stage::Button> analysisButton;
    // The little start position drawn on that button.
    std::unique_ptr<board::BoardView> startPicture;
    stage::RefPtr<stage::Label> sideLabel;
    // The mark behind the chosen palette piece.
    stage::RefPtr<stage::LayerColor> chosenMark;
    Piece* chosenKind = nullptr;
    MoveCounters counters;
    std::unique_ptr<EditorKeyboard> keyboard;
};
