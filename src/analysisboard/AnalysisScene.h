#pragma once
#include "analysis/VariationTree.h"
#include "analysisboard/VariationList.h"
#include "board/BoardView.h"
#include "board/MoveInput.h"
#include "chess/Pgn.h"
#include "shell/PopUpTypes.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The analysis board: any position explored freely. Moves are made on the board (variations
// grow as they are played), stepped back and forth and picked in the move list; a variation can
// be promoted or deleted. The engine's best three lines of the position on show come live with
// their scores and depth, from an engine of the board's own that stops when the screen is left.
// The board can be turned, the position and the game copied as FEN and PGN, the analysis saved
// as a PGN file of its own in the games folder (the game it came from is never written), and a
// game against the computer started from the position on show. Pushed above the screen that
// opens it; back pops it. Main thread.
class AnalysisScene : public stage::Layer, public PopUpDelegate {
public:
    // A game (with its variations, if any) shown after the first `plies` moves of its main line.
    static stage::RefPtr<stage::Scene> createScene(chess::PgnGame game, std::size_t plies = 0);
    // A position to explore from, with no moves yet.
    static stage::RefPtr<stage::Scene> createScene(const chess::Position& start);
    static stage::RefPtr<AnalysisScene> create(chess::PgnGame game, std::size_t plies);
    AnalysisScene(chess::PgnGame game, std::size_t plies);
    ~AnalysisScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Lays the screen out again for a new visible size; the game and the place on show stay.
    void relayout();

    // The controls' actions, as a tap on each runs them.
    void onBack();
    void onFlip();
    void onCopyFen();
    void onCopyPgn();
    void onSave();
    // A game waiting to be resumed against the computer is not given up without a question.
    void onPlayFromHere();
    // PopUpDelegate: the question's "Yes".
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;
    void onPromote();
    void onDelete();
    void step(int plies);
    void play(chess::Move move);
    void goTo(const analysis::TreePath& path);

    const analysis::VariationTree& getTree() const { return tree_; }
    // The file the analysis was saved in; "" before the first save.
    const std::string& savedPath() const { return savedPath_; }
    const std::string& openingText() const { return openingText_; }
    // The engine is starting, or has not yet said a line of the position on show.
    bool awaitingLines() const;
    // The engine's lines as shown, best first ("" for a line not known yet).
    std::array<std::string, 3> engineTexts() const;

    board::BoardView* getView() const { return view_.get(); }

private:
    void build();
    float addTopRow(float top);
    float addEngineRows(float top);
    float addNavigation(float bottom);
    float addActions(float bottom);
    stage::RefPtr<stage::Button> addTextButton(const std::string& text, float height,
                                               void (AnalysisScene::*action)());
    // Everything that follows the place on show: board, input, opening, list, engine.
    void showPlace();
    void showEngineLines();
    void showToast(const std::string& text);
    void playFromHere();

    analysis::VariationTree tree_;
    std::string savedPath_;
    std::string openingText_;
    bool turned_ = false;
    bool leaving_ = false;
    std::uint64_t seenVersion_ = 0;
    int busyCheck_ = -1;

    stage::Size visibleSize_;
    stage::RefPtr<stage::Layer> content_;
    std::unique_ptr<board::BoardView> view_;
    std::unique_ptr<board::MoveInput> input_;
    std::unique_ptr<VariationList> moveList_;
    stage::RefPtr<stage::Label> openingLabel_;
    stage::RefPtr<stage::Label> engineStatus_;
    std::array<stage::RefPtr<stage::Label>, 3> engineRows_;
    stage::RefPtr<stage::Button> promoteButton_;
    stage::RefPtr<stage::Button> deleteButton_;
    float textWidth_ = 0;
};
