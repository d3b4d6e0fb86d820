#pragma once
#include "chess/Game.h"
#include "chess/Outcome.h"
#include "chess/Position.h"
#include "core/BoardEngine.h"
#include "core/BoardEnvironment.h"
#include "core/BoardFeedback.h"
#include "core/BoardRecord.h"
#include "core/ChessTypes.h"
#include "core/HandDelegate.h"
#include "core/LegalMoveMap.h"
#include "core/TargetList.h"
#include "stage/Button.h"
#include "stage/DrawNode.h"
#include "stage/Sprite.h"
#include "user/GameTypes.h"
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AIRobot;
class BoardDelegate;
class Hand;
class Piece;

// One game on screen: the position model's game (every rules question is asked there) and what
// shows it: two hands of pieces, the code and piece grids that map squares to pieces, the move
// list, the flags of a move in progress, and the board's picture. A move is decided by the
// position model when it starts and made there when its slide has landed, so everything the
// scene sees keeps the order of the slides. Owned by its scene; owns its hands. Main thread only.
class Board : public HandDelegate {
public:
    using CodeGrid = std::array<std::array<UNIQUE_PIECE_TYPE, 8>, 8>;
    using PieceGrid = std::array<std::array<Piece*, 8>, 8>;
    using RecordedMove = std::vector<GPosition>;

    // A board whose mode comes from the user model and whose effects reach the game's robot,
    // sounds and user record.
    static std::unique_ptr<Board> create();
    // A board with its picture ("board_" + skin + ".png"), for the game's scenes.
    static std::unique_ptr<Board> createWithSkin(int skin);
    // The same with a given mode and environment, no user model read (tests).
    static std::unique_ptr<Board> createWithSkin(int skin, GAME_MODE mode,
                                                 std::unique_ptr<BoardEnvironment> env);
    // A board without any picture that only answers rules questions (tools, checks).
    static std::unique_ptr<Board> createWithEnvironment(GAME_MODE mode,
                                                        std::unique_ptr<BoardEnvironment> env);
    ~Board() override;

    // HandDelegate
    bool onPieceOfHandSelected(Hand* hand, Piece* piece) override;
    void onPieceMoveToPos(Hand* hand, Piece* piece, int fromX, int fromY, int toX,
                          int toY) override;
    void onPieceStartToMove() override;
    void onPieceOfHandMoved(Hand* hand, Piece* piece) override;
    void onPieceOfHandReleased(Hand* hand, Piece* piece) override;
    void onPieceSet(Hand* hand) override;
    // Plays the engine's move (UCI, optional promotion letter); refused when it is not legal.
    virtual void onMoveGeneratedByAI(std::string move);
    virtual void onResetDoneByAI() {}
    virtual void onAIRobotStopped() {}

    virtual const std::string& getImage() const { return image; }
    virtual void setImage(const std::string& v) { image = v; }
    virtual stage::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(stage::RefPtr<stage::Sprite> v) { sprite = std::move(v); }
    virtual int getSkin() const { return skin; }
    virtual void setSkin(int v) { skin = v; }
    virtual float getPieceOffset() const { return pieceOffset; }
    virtual void setPieceOffset(float v) { pieceOffset = v; }
    virtual BoardDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(BoardDelegate* v) { delegate = v; }
    virtual GAME_MODE getGameMode() const { return gameMode; }
    virtual void setGameMode(GAME_MODE v) { gameMode = v; }
    virtual const std::string& getStartFen() const { return startFen; }
    // The game started from a custom position (a start FEN of four characters or more).
    bool startsFromFen() const { return startFen.size() > 3; }
    virtual void setStartFen(const std::string& v) {
        startFen = v;
        ++revision;
    }
    virtual bool getIsAIMove1st() const { return isAIMove1st; }
    virtual void setIsAIMove1st(bool v) { isAIMove1st = v; }
    virtual AIRobot* getRobot() const { return robot; }
    virtual void setRobot(AIRobot* v) { robot = v; }
    virtual int getMoveMade() const { return moveMade; }
    virtual void setMoveMade(int v) { moveMade = v; }
    virtual bool getIsWatching() const { return isWatching; }
    virtual void setIsWatching(bool v) { isWatching = v; }
    virtual bool getPieceFlying() const { return pieceFlying; }
    virtual void setPieceFlying(bool v) { pieceFlying = v; }
    virtual float getReviewSpeed() const { return reviewSpeed; }
    virtual void setReviewSpeed(float v) { reviewSpeed = v; }
    virtual bool getIsRuleLoose() const { return isRuleLoose; }
    virtual void setIsRuleLoose(bool v) { isRuleLoose = v; }
    virtual Piece* getLastMovePiece() const { return lastMovePiece; }
    virtual void setLastMovePiece(Piece* v) { lastMovePiece = v; }
    virtual bool getIsCastling() const { return isCastling; }
    virtual void setIsCastling(bool v) { isCastling = v; }
    virtual bool getIsInUndo() const { return isInUndo; }
    virtual void setIsInUndo(bool v) { isInUndo = v; }
    virtual int getUndoStep() const { return undoStep; }
    virtual void setUndoStep(int v) { undoStep = v; }
    virtual const std::string& getAnswerStr() const { return answerStr; }
    virtual void setAnswerStr(const std::string& v) { answerStr = v; }
    virtual const std::string& getLastState() const { return lastState; }
    virtual void setLastState(const std::string& v) { lastState = v; }

    // --- set-up and FEN
    void addAllPlayerHands(bool bottomWhite, bool withSound);
    void addPieceFromHand(Hand* hand);
    // Sets the position from a FEN and starts play from it (placementOnly: shows the pieces only).
    // False, and nothing changed, when the FEN gives no legal position (placementOnly: no whole
    // placement).
    bool gameFromStartFen(std::string fen, bool placementOnly);
    // Brings back what an undo cannot slide back (captured pieces, promoted pawns) from the FEN of
    // the position after the undo.
    void gameFromFen(std::string fen);
    // Rules-only set-up from a FEN (no engine, sound or game-end report); returns the hand to move,
    // or null when the FEN gives no legal position. Creates the hands on first use.
    Hand* setUpPositionFromFen(const std::string& fen);
    // Starts the game from the custom position stored for the next game (the editor's, once):
    // true when there was one and the board now plays from it.
    bool takeCustomStart();

    // --- queries
    Piece* getPieceAtGrid(int x, int y) const { return pieceGrid[y][x]; }
    UNIQUE_PIECE_TYPE getPieceTypeAtGrid(int x, int y) const { return codeGrid[y][x]; }
    Hand* whiteHand() const;
    Hand* blackHand() const;
    Hand* bottomHand() const { return bottom.get(); }
    Hand* topHand() const { return top.get(); }
    Hand* engineHand() const { return engine; }
    Hand* opponentOf(const Hand* hand) const;
    float getBoardWidth() const { return 1440.0f; }
    float getBoardHeight() const { return 1440.0f; }
    void updatePiecePositionForHand(Hand* hand);
    // True when black sits at the bottom: the computer moves first in a game against it or in a
    // puzzle. Tested afresh at every conversion.
    bool isFlipped() const;
    const LegalMoveMap& getLegalMoves() const { return legalMoves; }
    const std::vector<std::string>& getMoveList() const { return moveList; }
    void setMoveList(const std::vector<std::string>& v) {
        moveList = v;
        ++revision;
    }
    // Changes whenever the start or the landed moves of the game change (a ply, an undo, a new
    // game), so a listener need not compare the moves to learn that nothing happened.
    std::uint64_t gameRevision() const { return revision; }
    const std::vector<RecordedMove>& getMoveHistory() const { return moveHistory; }
    const std::vector<RecordedMove>& getFinishedHistory() const { return finishedHistory; }
    // The position model's game: the start, every move made and every position reached.
    const chess::Game& getGame() const { return game; }
    bool whiteToMove() const { return game.position().sideToMove() == chess::Color::White; }
    int getLostCount(PIECE_COLOR color, PIECE_TYPE type) const;
    const std::vector<PIECE_TYPE>& getLostList(PIECE_COLOR color) const;

    // --- legal moves and attack tests, answered by the position model
    // Fills the legal-move map with the legal targets of every piece of the hand, in the hand's
    // order; false when it has none.
    bool checkCanMove(Hand* hand);
    TargetList getPieceAvailableMoves(Hand* hand, Piece* piece);
    // The squares the piece attacks.
    TargetList getPieceCatchPos(Hand* hand, Piece* piece);
    // Attacked by the other side of the hand.
    bool isGridUnderAttack(Hand* hand, int x, int y);
    bool isPlayerKingAttacked(Hand* hand);
    // The hand gives check.
    bool checkAttackedAfterPieceMoved(Hand* hand);
    // The hand may castle now with this rook.
    bool checkPossibleCastling(Hand* hand, Piece* rook);
    // The candidates that are legal targets of the piece.
    TargetList sortAvailableMoves(Hand* hand, Piece* piece, const TargetList& candidates);
    bool isGridAvailable(int x, int y, Piece* piece) const;
    bool isCatchEnemyAtPos(int x, int y, Piece* piece) const;

    // --- move execution
    // The user tapped target (toX, toY) of the selected piece.
    void onTargetTapped(Hand* hand, Piece* piece, int toX, int toY);
    // Takes the piece on (x, y) off the board: counted as lost, the panel redrawn.
    void onPieceGetCaught(int x, int y, Hand* victimHand);
    void pawnPromotion(Hand* hand, Piece* pawn, int toX, int toY);
    // Takes a piece back to (x, y): both grids follow, and its hand slides it there (animate)
    // or places it at once. For undo and the puzzle take-back.
    void movePieceBack(Piece* piece, int x, int y, bool animate);

    // --- UCI notation and move lists
    std::string getUCIMoveFromPos(int fromX, int fromY, int toX, int toY) const;
    // fromX, fromY, toX, toY; nothing for a string shorter than four characters or with a file
    // outside a-h or a rank outside 1-8.
    std::optional<std::array<float, 4>> getPosFromUCIMove(const std::string& move) const;
    void parseMoveList(std::string text);
    // The moves of a saved move list text: each one before a comma, while at least four
    // characters are left.
    static std::vector<std::string> movesOfSavedText(std::string text);
    // Replays the moves from the start FEN, if any, else the standard start; a list with a move
    // that is not legal in its position is refused before anything is replayed: the board stays
    // as it is and the stored game is erased.
    bool loadMoveList(std::vector<std::string> moves);
    void loadAUCIMove(std::string move, bool isLast);

    // --- presentation
    void showCoordinate();
    // The centre of a square ("e4") in world coordinates, as the board is oriented now; nothing
    // for a name that is not a square or a board without its picture.
    std::optional<std::pair<float, float>> squareCenterInWorld(const std::string& square) const;
    void addSuggestPathWithPosVec(const TargetList& moves, Piece* piece, Hand* hand);
    void addSuggestPathWithPos(int col, int row, Piece* piece, Hand* hand);
    void sortLostMark(PIECE_TYPE type, bool white);
    void drawInGameLostPieces();
    // The chooser's choice (or the close button when kind is NO_PROMOTION).
    void onPromotionChosen(Hand* hand, Piece* pawn, int toX, int toY, PIECE_TYPE kind);
    void hideLastMove();
    void showLastMove(int fromX, int fromY, int toX, int toY);
    void clearSelection();
    // A piece let go off its targets goes back to its square, at once when time is 0.
    void slideBack(Piece* piece, float time);
    static constexpr float DRAG_RETURN_TIME = 0.15f;
    const std::vector<stage::RefPtr<stage::Button>>& getHintButtons() const { return hintButtons; }

    // --- puzzles: the remaining solution line is answerStr, consumed from the front; startFen,
    // when set, is the puzzle's start position
    std::string getCorrectMove() const;
    void updateAnswer();
    void makeABookMove();
    // Shows the rejection banner and takes the user's last move back exactly: the captured piece
    // returns, a promoted piece is a pawn again, counters, clock and last-move marks as before.
    void revertPuzzleMove();
    // Marks the from and to squares of the next expected move; nothing when the line is used up
    // or the marks are already shown.
    void giveAHint();

    // --- game end
    // The game ends: won by the winner's side, or drawn, for the reason given.
    void onGameOver(Hand* winner, chess::EndReason reason);
    void onDraw(chess::EndReason reason);
    void onHandTimeOut(PIECE_COLOR color);
    // True when the material left cannot mate and the game was drawn.
    bool checkInsufficientMating();
    // Ends a game whose side to move has no move at all, by mate or stalemate; true if it did.
    bool endsWithoutAMove(Hand* toMove);
    void check50MovesRule();
    // Records the position; a third occurrence of the same position draws.
    void checkAndSaveState();

    // The board's part of a new match on a fresh board: no last state or start FEN, a new game
    // for the engine (which moves first when it has white), and the clock reset.
    void replayGame();
    // Against the engine, while it searches: its move is dropped and the search stopped.
    void stopRobot();

    // --- undo: one ply in a two-player game or after the user's own move, otherwise the engine's
    // reply and the user's move before it; pieces slide back and the game's position restores the
    // rest
    void undoMove();
    void stepBack();

    // --- saved games: the move list as text, with the side digit in front
    void saveGame();
    // The text saveGame stores.
    std::string savedGameText() const;
    void eraseSavedGame();
    void saveFinishedGame();
    // Replays the saved game of the user's current mode; true when it did.
    bool loadSaveGame();
    // A saved-game text whose moves are legal from its start (the standard one when startFen is
    // "") and leave the side to move a move: one to resume.
    static bool isLiveSavedGame(const std::string& text, const std::string& startFen = "");

private:
    // The three ways out of the board; one object may play all of them.
    struct Roles {
        std::shared_ptr<BoardEngine> engine;
        std::shared_ptr<BoardFeedback> feedback;
        std::shared_ptr<BoardRecord> record;
    };
    static Roles rolesOf(std::unique_ptr<BoardEnvironment> env);
    Board(GAME_MODE mode, Roles roles);

    // Squares of the position model and grid squares of the picture, as the board is oriented.
    chess::Square squareAt(int x, int y) const;
    Target gridOf(chess::Square s) const;
    // The position with the hand's side to move (the game's own when it is that side's turn).
    std::optional<chess::Position> positionFor(const Hand* hand) const;
    // The legal move of the position from (fromX, fromY) to (toX, toY), with the promotion kind
    // (NO_PROMOTION for none).
    std::optional<chess::Move> legalMove(int fromX, int fromY, int toX, int toY,
                                         PIECE_TYPE promotion) const;
    // The move a UCI text names here (the promotion letter in either case), if it is legal.
    std::optional<chess::Move> legalMoveFromText(const std::string& uci) const;
    Hand* handOfColor(chess::Color c) const;

    void createHands(bool bottomWhite);
    void clearSquare(int x, int y);
    void putOnSquare(Piece* piece, int x, int y);
    void removePieceForFen(int x, int y);
    void placeNewPieceFromFen(PIECE_COLOR color, PIECE_TYPE type, int x, int y);
    // Makes the pieces on the board those of the set-up: fresh pieces (start), or only what an
    // undo cannot slide back (restore).
    void placePieces(const chess::Setup& setup);
    void restorePieces(const chess::Setup& setup);
    void restorePieceAt(chess::Piece piece, int x, int y);
    // Kings and rooks whose castling the set-up grants have not moved; the pawn that passed the
    // en-passant square has just made its double step.
    void markRightsOnPieces(const chess::Setup& setup, bool othersMoved);
    void startGameFrom(const chess::Position& position);
    // Makes a legal move in the game at once and starts its slides; the scene hears of it when
    // they have landed.
    void beginMove(Hand* hand, Piece* piece, chess::Move move);
    // A move whose slide has landed, and its ply in the game (none when it is not a move of the
    // game: a slide after a loss on time).
    struct Landing {
        chess::Move move;
        std::optional<std::size_t> ply;
    };
    // Takes off the piece the move captures, if any; true when it did.
    bool takeCaptured(chess::Move move, Hand* mover, Hand* opponent);
    void finishKingHalf(Piece* piece, int fromX, int fromY, int toX, int toY);
    void finishRealMove(Hand* hand, Piece* piece, const Landing& landing, int fromX, int fromY,
                        int toX, int toY, bool quiet);
    void puzzleMoveMade(Hand* mover);
    void showRejectionBanner();
    void savePuzzleCounters();
    void restorePuzzleCounters();
    // A piece taken back in a puzzle has landed; the last one rebuilds the position.
    void onPuzzlePieceBack();
    void onUndoPieceArrived(Hand* hand);
    void stepBackToStart();
    void relocatePiece(Piece* piece, int x, int y);
    void removePuzzleHint();
    void engineStepForMode(Hand* mover);
    std::string gameCommand() const;
    void recordMove(int fromX, int fromY, int toX, int toY);
    void reportResult(const chess::Outcome& outcome);
    static bool isLegalMoveList(const std::string& startFen, const std::vector<std::string>& moves);

    void createPicture(int skinNumber);
    void setUpPresentation();
    // Puts the piece's button on the board picture (drawing order 1).
    void attachPieceButton(Piece* piece);
    void showSelection(int x, int y);
    void removeHints();
    void showHints(const TargetList& moves, Piece* piece, Hand* hand) {
        addSuggestPathWithPosVec(moves, piece, hand);
    }
    void drawLostRow(const std::vector<PIECE_TYPE>& order, const std::map<PIECE_TYPE, int>& counts,
                     PIECE_COLOR color, int difference, bool topRow);
    void fillSquare(stage::DrawNode* overlay, int x, int y);

    std::string image;
    stage::RefPtr<stage::Sprite> sprite;
    int skin = 2;
    float pieceOffset = 0.0f;
    BoardDelegate* delegate = nullptr;
    GAME_MODE gameMode;
    std::string startFen;
    bool isAIMove1st = false;
    AIRobot* robot = nullptr;
    int moveMade = 0;
    bool isWatching = false;
    bool pieceFlying = false;
    float reviewSpeed = 0.0f;
    bool isRuleLoose = false;
    Piece* lastMovePiece = nullptr;
    bool isCastling = false;
    bool isInUndo = false;
    int undoStep = -1;
    std::string answerStr;
    std::string lastState;

    std::shared_ptr<BoardEngine> engineLink;
    std::shared_ptr<BoardFeedback> feedback;
    std::shared_ptr<BoardRecord> record;
    float visibleWidth = 1440.0f;
    float visibleHeight = 2560.0f;
    stage::RefPtr<stage::DrawNode> lastMoveFrom;
    stage::RefPtr<stage::DrawNode> lastMoveTo;
    stage::RefPtr<stage::DrawNode> selectionOverlay;
    stage::RefPtr<stage::DrawNode> hintDots;
    std::vector<stage::RefPtr<stage::Button>> hintButtons;
    stage::Button* snappedHint = nullptr;
    std::unique_ptr<Hand> bottom;
    std::unique_ptr<Hand> top;
    Hand* engine = nullptr;
    Hand* selectedHand = nullptr;
    Hand* winnerHand = nullptr;
    CodeGrid codeGrid;
    PieceGrid pieceGrid{};
    chess::Game game;
    // Moves made in the game whose pictures are still sliding: the piece (and a castling rook),
    // the move, its ply in the game and how many slides have still to land.
    struct Flight {
        Piece* piece = nullptr;
        Piece* rook = nullptr;
        chess::Move move{};
        std::size_t ply = 0;
        int slides = 1;
    };
    std::vector<Flight> flights;
    LegalMoveMap legalMoves;
    TargetList selectedMoves;
    std::vector<RecordedMove> moveHistory;
    std::vector<RecordedMove> finishedHistory;
    std::vector<std::string> moveList;
    std::uint64_t revision = 0;
    std::array<std::vector<PIECE_TYPE>, 2> lostLists;
    std::array<std::map<PIECE_TYPE, int>, 2> lostCounts;
    int replayCounter = 0;
    int pendingUndoArrivals = 0;
    // What a puzzle move changes beyond the position, as it stood after the last accepted step.
    struct PuzzleCounters {
        int moveMade = 0;
        std::size_t historySize = 0;
        std::array<std::vector<PIECE_TYPE>, 2> lostLists;
        std::array<std::map<PIECE_TYPE, int>, 2> lostCounts;
    };
    std::optional<PuzzleCounters> puzzleCounters;
    int pendingPuzzleArrivals = 0;
};
