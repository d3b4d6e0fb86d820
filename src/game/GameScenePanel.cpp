#include "analysisboard/AnalysisScene.h"
#include "chess/Fen.h"
#include "chess/Pgn.h"
#include "engine/AIRobot.h"

#include "game/ClockSetup.h"
#include "game/GameScene.h"
#include "game/PgnArchive.h"
#include "look/Look.h"
#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "review/ReviewScene.h"
#include "shell/BackKey.h"
#include "shell/ClockChoicePopUp.h"
#include "shell/ConfirmPopUp.h"
#include "shell/TapButton.h"
#include "stage/Actions.h"
#include "stage/Clipboard.h"
#include "stage/Director.h"
#include "stage/Layer.h"
#include "stage/Sequence.h"
#include "user/LevelText.h"
#include "user/UserModel.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float MOVE_LIST_FONT_SIZE = 54;
constexpr int MOVE_LIST_LINES = 2;
constexpr float OPENING_FONT_SIZE = 48;
// Above the board, clear of the line naming the computer just above it.
constexpr float OPENING_RISE = 130;
// The captured pieces hang this far below the board (board units).
constexpr float LOST_ROW_DEPTH = 150;
constexpr float PANEL_GAP = 24;
constexpr const char* TOAST_NAME = "TOAST";
constexpr const char* OPPONENT_NAME = "OPPONENT";
constexpr stage::Color4B RESULT_COLOUR{255, 214, 110, 255};
constexpr float OPPONENT_FONT_SIZE = 56;
constexpr float OPPONENT_GAP = 24;
} // namespace

// Under the board, in the room left below the captured pieces: the move list, then the row of
// actions; both shrink together when that room is short (a tablet).
void GameScene::addGamePanel() {
    const float W = visibleSize.width;
    if (gamePanel) gamePanel->removeFromParent();
    auto panel = stage::Layer::create();
    gamePanel = panel;
    panel->setName("GAME_PANEL");
    moveList = std::make_unique<MoveListLabel>(0.92f * W, MOVE_LIST_FONT_SIZE, MOVE_LIST_LINES);
    stage::Label* list = moveList->label();
    list->setAnchorPoint({0, 1});
    const float listHeight = MOVE_LIST_LINES * MOVE_LIST_FONT_SIZE * 1.25f;
    addActionBar(*panel, W);
    const float barHeight = actionBar->rowHeight();
    const float height = listHeight + PANEL_GAP + barHeight;
    list->setPosition(0.04f * W, height);
    panel->addChild(list);
    // A finished game's result takes the list's last line.
    resultLine = stage::Label::createWithTTF("", look::FONT, MOVE_LIST_FONT_SIZE, {0.92f * W, 0});
    resultLine->setName("RESULT_LINE");
    resultLine->setTextColor(RESULT_COLOUR);
    resultLine->enableBold();
    resultLine->setAnchorPoint({0, 1});
    resultLine->setPosition(0.04f * W, height - listHeight / MOVE_LIST_LINES);
    panel->addChild(resultLine);
    actionBar->setPosition(0, 0);
    panel->setContentSize({W, height});

    stage::Sprite* picture = view->picture();
    const stage::Rect boardBox = picture->getBoundingBox();
    const float top = boardBox.getMinY() - LOST_ROW_DEPTH * std::fabs(picture->getScaleY());
    const float bottom = stage::Director::getInstance()->getSafeAreaRect().getMinY() + PANEL_GAP;
    const float scale = std::min(1.0f, std::max(0.4f, (top - bottom) / height));
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint({0.5f, 1});
    panel->setScale(scale);
    panel->setPosition(W / 2, top);
    addChild(panel);
    addOpponentLine();

    auto* whiteQueen = static_cast<stage::Sprite*>(whiteClockLabel->getParent());
    auto* blackQueen = static_cast<stage::Sprite*>(blackClockLabel->getParent());
    clockCues.attach(*contentLayer, *whiteQueen, *whiteClockLabel, *blackQueen, *blackClockLabel);
    addOpeningLine();
    followBoard();
    showEnding();
    showTurnCues();
    checkMark.show(*view, record);
}

// Just above the board: against the computer who it is and at which level; between two
// players their clock, which a tap chooses before the first move.
void GameScene::addOpponentLine() {
    removeChildrenByName(OPPONENT_NAME);
    UserModel* user = UserModel::getInstance();
    const std::string text =
        againstEngine()
            ? "Stockfish · " + levelText(GameOptions::getInstance()->getStrength())
            : user->getText("Clock") + ": " +
                  ClockChoicePopUp::choiceText(GameOptions::getInstance()->getTwoPlayerClock());
    auto label = stage::Label::createWithTTF(text, look::FONT, OPPONENT_FONT_SIZE);
    label->setName(OPPONENT_NAME);
    label->setTextColor(look::TEXT);
    label->setAnchorPoint({0.5f, 0});
    // As large as the clocks' other texts where the screen shrinks them (a tablet).
    label->setScale(contentLayer->getScaleY());
    const stage::Rect boardBox = view->picture()->getBoundingBox();
    label->setPosition(visibleSize.width / 2, boardBox.getMaxY() + OPPONENT_GAP);
    addChild(label);
    if (againstEngine()) return;
    auto tap = shell::makeTapButton("empty_btn.png", [this] { onClockLine(); });
    const stage::Size image = tap->getContentSize();
    const stage::Size size = label->getContentSize();
    tap->setScale(size.width / image.width, size.height / image.height);
    tap->setAnchorPoint({0, 0});
    tap->setPressedActionEnabled(false);
    label->addChild(tap);
}

void GameScene::onClockLine() {
    if (!match || againstEngine() || getChildByName(ClockChoicePopUp::NODE_NAME)) return;
    if (!match->game().moves().empty() || isGameFinished) {
        showToast(UserModel::getInstance()->getText("The clock is chosen before the first move."));
        return;
    }
    auto chooser = ClockChoicePopUp::create(GameOptions::getInstance()->getTwoPlayerClock(),
                                            [this](GAME_LEVEL level) { setTwoPlayerClock(level); });
    if (chooser) addChild(chooser, 100);
}

void GameScene::setTwoPlayerClock(GAME_LEVEL level) {
    if (!match || !match->game().moves().empty()) return;
    GameOptions::getInstance()->setTwoPlayerClock(level);
    UserModel* user = UserModel::getInstance();
    user->setTwoPlayerTimes(0, 0);
    user->commitSetting();
    chessClock->stopClock();
    resetClockForTwoPlayers();
    showClocks();
    addOpponentLine();
}

void GameScene::addOpeningLine() {
    if (opening) opening->label()->removeFromParent();
    const float W = visibleSize.width;
    const float y = view->picture()->getBoundingBox().getMaxY() + OPENING_RISE;
    const float half = OPENING_FONT_SIZE * 0.625f;
    // Where the clocks come down to the line (a short screen), it keeps between them.
    float width = 0.92f * W;
    for (const stage::Label* clock : {whiteClockLabel.get(), blackClockLabel.get()}) {
        const stage::Rect r = clock->getWorldRect();
        if (r.getMinY() > y + half || r.getMaxY() < y - half) continue;
        const float room = r.getMaxX() < W / 2 ? W / 2 - r.getMaxX() : r.getMinX() - W / 2;
        width = std::min(width, 2 * (room - PANEL_GAP));
    }
    opening = std::make_unique<OpeningLine>(width, OPENING_FONT_SIZE);
    opening->label()->setPosition(W / 2, y);
    addChild(opening->label());
    if (match) opening->show(match->game());
}

void GameScene::addActionBar(stage::Node& panel, float width) {
    UserModel* user = UserModel::getInstance();
    std::vector<ActionBar::Action> actions;
    if (isGameFinished)
        actions.push_back(
            {"review_btn.png", user->getText("Review"), [this] { onReviewButton(); }});
    else
        actions.push_back(
            {"resign_btn.png", user->getText("Resign"), [this] { onResignButton(); }});
    // A finished game has no draw to offer.
    if (!isGameFinished)
        actions.push_back(
            {"draw_btn.png", user->getText("Offer draw"), [this] { onDrawButton(); }});
    if (againstEngine() && !isGameFinished) {
        // While the engine looks for the hint the button waits, and says so.
        const bool thinking = hint.thinking();
        actions.push_back({"hint_btn.png", user->getText("Hint") + (thinking ? "…" : ""),
                           [this] { onHintButton(); }, !thinking});
    }
    actions.push_back({"flip_btn.png", user->getText("Flip"), [this] { onFlipButton(); }});
    actions.push_back({"copy_btn.png", user->getText("Copy PGN"), [this] { onCopyPgnButton(); }});
    actions.push_back({"copy_btn.png", user->getText("Copy FEN"), [this] { onCopyFenButton(); }});
    actionBar = ActionBar::create(width, actions);
    panel.addChild(actionBar);
}

// While the screen is open a finished game says how it ended: the result token after the last
// move and the sentence under the moves.
void GameScene::showEnding() {
    if (!moveList || !resultLine) return;
    const bool over = isGameFinished && !pgnResultToken.empty();
    moveList->setEnding(over ? pgnResultToken : "");
    moveList->setLines(over ? MOVE_LIST_LINES - 1 : MOVE_LIST_LINES);
    moveList->show(record);
    resultLine->setString(over ? resultText(winner, endReason) : "");
    resultLine->setVisible(over);
    // Undo has nothing to take back from a result that stands.
    if (undoButton) undoButton->setOpacity(isGameFinished && !match->canTakeBack() ? 110 : 255);
}

void GameScene::refreshActionBar() {
    if (!gamePanel || !actionBar) return;
    actionBar->removeFromParent();
    addActionBar(*gamePanel, visibleSize.width);
    actionBar->setPosition(0, 0);
}

void GameScene::followBoard() {
    if (!match) return;
    if (followRecord()) {
        if (moveList) moveList->show(record);
        if (opening) opening->show(match->game());
        turnToSideToMove();
    }
    boardFlip.keepUpright(*view);
    showTurnCues();
}

void GameScene::showTurnCues() {
    // The clock of the side to move is lit, also while the first moves are free.
    std::optional<bool> running;
    if (!isGameFinished) running = isLeftThinking;
    std::optional<bool> thinking;
    // An engine given up thinks no more, whatever it was asked.
    if (!isGameFinished && enginePlayer && enginePlayer->isToMove() &&
        robot->getEngineIsThinking() && !robot->engineFailed())
        thinking = engineSide == chess::Color::White;
    clockCues.show(running, thinking);
}

// Two players who take turns with the device: the side to move sees the board from its side.
void GameScene::turnToSideToMove() {
    if (againstEngine() || !UserModel::getInstance()->getIsAutoTurn() || !match) return;
    const bool blackToMove = match->game().position().sideToMove() == chess::Color::Black;
    boardFlip.setTurned(*view, blackToMove == bottomIsWhite());
}

void GameScene::askToConfirm(CONFIRM_TYPE type, const std::string& title,
                             const std::string& message) {
    auto confirm = ConfirmPopUp::create();
    addChild(confirm);
    confirm->setPopUpDelegate(this);
    confirm->setYesType(type);
    confirm->addInfo(title, message, false);
    confirm->appear();
}

void GameScene::onResignButton() {
    if (isGameFinished || !match || view->isSliding()) return;
    UserModel* user = UserModel::getInstance();
    std::string message = user->getText("You give up this game.");
    if (!againstEngine())
        message = match->game().position().sideToMove() == chess::Color::White
                      ? user->getText("White gives up this game.")
                      : user->getText("Black gives up this game.");
    askToConfirm(CONFIRM_RESIGN, user->getText("Resign?"), message);
}

void GameScene::onDrawButton() {
    if (isGameFinished || !match || view->isSliding()) return;
    UserModel* user = UserModel::getInstance();
    if (againstEngine())
        askToConfirm(CONFIRM_DRAW, user->getText("Offer a draw?"),
                     user->getText("The computer answers at once."));
    else
        askToConfirm(CONFIRM_DRAW, user->getText("Draw?"),
                     user->getText("Both players agree to a draw."));
}

void GameScene::onFlipButton() {
    if (view) boardFlip.setTurned(*view, !boardFlip.isTurned());
}

void GameScene::onCopyPgnButton() {
    stage::Clipboard::getInstance()->setText(gamePgnText());
    showToast(UserModel::getInstance()->getText("PGN copied"));
}

void GameScene::onAnalysisButton() {
    if (!isGameFinished || leaving || !match) return;
    const auto pgn = chess::readPgn(gamePgnText());
    if (!pgn) return;
    auto board = AnalysisScene::createScene(*pgn, match->game().moves().size());
    if (!board) return;
    leaving = true;
    stage::Director::getInstance()->pushScene(board);
}

void GameScene::onReviewButton() {
    if (!isGameFinished || leaving || !match) return;
    writeGamePgn();
    auto review = ReviewScene::createScene({PgnArchive(mode).currentFile(), gamePgnText()});
    if (!review) return;
    leaving = true;
    stage::Director::getInstance()->pushScene(review);
}

void GameScene::onCopyFenButton() {
    if (!match) return;
    stage::Clipboard::getInstance()->setText(chess::writeFen(match->game().position()));
    showToast(UserModel::getInstance()->getText("FEN copied"));
}

// A short note over the action row that fades by itself.
void GameScene::showToast(const std::string& text) {
    removeChildrenByName(TOAST_NAME);
    auto label = stage::Label::createWithTTF(text, look::FONT, 64);
    label->setTextColor({255, 214, 110, 255});
    const stage::Size size = label->getContentSize();
    // A dark plate under the note keeps it readable over the board.
    auto toast = stage::LayerColor::create({24, 12, 4, 220}, size.width + 80, size.height + 40);
    toast->setName(TOAST_NAME);
    label->setPosition(toast->getContentSize().width / 2, toast->getContentSize().height / 2);
    toast->addChild(label);
    const stage::Rect boardBox = view->picture()->getBoundingBox();
    toast->setPosition(0.5f * (visibleSize.width - toast->getContentSize().width),
                       boardBox.getMidY() - 0.5f * toast->getContentSize().height);
    addChild(toast, 98);
    toast->runAction(stage::Sequence::create(
        stage::DelayTime::create(1.0f), stage::FadeOut::create(0.5f), stage::RemoveSelf::create()));
}

void GameScene::onBackKey() {
    if (input && input->closePromotion()) return;
    if (shell::closeTopPopUp(*this)) return;
    onHomeButton();
}
