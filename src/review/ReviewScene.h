#pragma once
#include "analysis/GameReview.h"
#include "analysis/ReviewService.h"
#include "chess/Pgn.h"
#include "review/EvalGraph.h"
#include "review/ReviewBoard.h"
#include "review/ReviewMoveList.h"
#include "stage/Button.h"
#include "stage/DrawNode.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Where the game under review comes from.
struct ReviewSource {
    // The game's file; "" when it is kept in none.
    std::string path;
    // The game's PGN when the caller holds it (the game screen); otherwise the file is read.
    std::string pgnText;
    // Which game of the file, 0 for the first.
    std::size_t game = 0;
};

// The review of one game: the evaluation graph, the board at the position on show with the
// engine's best move as an arrow and its line, the opening the game has reached there, the move
// list with the marks, stepping through the game and a jump to the next marked move. A game whose
// file holds a whole review shows it at once; any other is reviewed by the review service in the
// background, with a progress bar and a cancel, and stays on screen meanwhile. Pushed above the
// screen that opens it; back pops it, and a review under way goes on. Main thread.
class ReviewScene : public stage::Layer {
public:
    static stage::RefPtr<stage::Scene> createScene(ReviewSource source);
    static stage::RefPtr<ReviewScene> create(ReviewSource source);
    ~ReviewScene() override;

    bool init() override;
    void update(float dt) override;
    // Lays the screen out again for a new visible size; the position on show stays.
    void relayout();

    // The controls' actions, as a tap on each runs them.
    void onBack();
    void onCancel();
    void onStartReview();
    void onFlip();
    // Opens the game on the analysis board at the position on show, above this screen.
    void onAnalysis();
    void showPosition(std::size_t position);
    void step(int plies);
    void onNextMistake();

    std::size_t currentPosition() const { return current_; }
    const analysis::GameReview& getReview() const { return review_; }
    bool isAnalysing() const { return analysing_; }
    // False when the game could not be read (the screen then says so).
    bool hasGame() const { return readable_; }

private:
    bool readGame();
    void useReviewCopy();
    void build();
    float addTopRow(float top);
    float addStatusRow(float top);
    float addNavigation(float bottom);
    void addInfo(float top, float width);
    stage::RefPtr<stage::Button> addTextButton(stage::Node& parent, const std::string& text,
                                               stage::Size size, void (ReviewScene::*action)());
    void startReview();
    void followService();
    void showStatus();
    void showInfo();
    std::optional<chess::Move> arrowMove() const;
    std::vector<analysis::Judgement> judgements() const;
    void registerBusyCheck();
    void showToast(const std::string& text);

    ReviewSource source_;
    chess::PgnGame pgn_;
    bool readable_ = false;
    analysis::GameReview review_;
    std::size_t current_ = 0;
    bool analysing_ = false;
    std::size_t done_ = 0, total_ = 0;
    // The engine keeps the review waiting and is being tried again.
    bool stalled_ = false;
    // Why the game has no review when the engine failed; "" otherwise.
    std::string statusNote_;
    std::uint64_t seenVersion_ = 0;
    int busyCheck_ = -1;
    bool leaving_ = false;

    stage::Size visibleSize_;
    // Everything but the background, scaled down on a screen shorter than a phone's.
    stage::RefPtr<stage::Layer> content_;
    std::unique_ptr<review::ReviewBoard> board_;
    std::unique_ptr<review::EvalGraph> graph_;
    std::unique_ptr<review::ReviewMoveList> moveList_;
    stage::RefPtr<stage::Layer> statusRow_;
    stage::RefPtr<stage::Label> statusLabel_;
    stage::RefPtr<stage::DrawNode> progressBar_;
    stage::RefPtr<stage::Button> cancelButton_;
    stage::RefPtr<stage::Button> reviewButton_;
    stage::RefPtr<stage::Label> openingLabel_;
    float openingWidth_ = 0;
    stage::RefPtr<stage::Label> moveLabel_;
    stage::RefPtr<stage::Label> evalLabel_;
    stage::RefPtr<stage::Label> betterLabel_;
    stage::RefPtr<stage::Label> lineLabel_;
    float progressWidth_ = 0;
};
