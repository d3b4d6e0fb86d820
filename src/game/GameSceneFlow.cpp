#include "core/Board.h"
#include "core/Hand.h"
#include "engine/AIRobot.h"
#include "game/ChessClock.h"
#include "game/GameOptions.h"
#include "game/GameScene.h"
#include "game/PgnArchive.h"
#include "platform/PluginHelper.h"
#include "shell/GameFinishPopUp.h"
#include "shell/Look.h"
#include "shell/SaveProblemNotice.h"
#include "user/UserModel.h"

namespace {
// Below this level the clocks count down and a flag can fall.
constexpr int FIRST_FIXED_TIME_LEVEL = 8;
} // namespace

void GameScene::update(float) {
    auto move = pendingAIMoves.pop();
    // A move found for a position that has changed since (an undo) must never be played.
    if (move && isEnginesTurn()) board->onMoveGeneratedByAI(*move);
    followBoard();
    saveAfterPly();
}

// Every completed ply (the user's, the engine's, an undo) is stored at once, so that a kill or
// a power cut loses at most the ply in flight; a frame without one stores nothing.
void GameScene::saveAfterPly() {
    if (isGameFinished || !board || board->getPieceFlying() || board->getUndoStep() >= 0) return;
    if (board->gameRevision() == storedRevision) return;
    storedRevision = board->gameRevision();
    writeGamePgn();
    std::string text = board->savedGameText();
    if (text == savedText) return;
    board->saveGame();
    savedText = std::move(text);
}

bool GameScene::isEnginesTurn() const {
    const Hand* engine = board->engineHand();
    if (!engine) return true;
    // The engine's own position, which the board sets after every move and every undo.
    const std::string fen = robot->getFen();
    const size_t space = fen.find(' ');
    if (space == std::string::npos || space + 1 >= fen.size()) return false;
    return (fen[space + 1] == 'w') == (engine->getPieceColor() == WHITE);
}

void GameScene::tick(float) {
    showClocks();
    showEngineNoticeIfNeeded();
    showSaveProblemIfAny(this);
    checkFlagFall();
}

void GameScene::checkFlagFall() {
    if (!againstEngine() || GameOptions::getInstance()->getGameLevel() >= FIRST_FIXED_TIME_LEVEL)
        return;
    // Without an engine no side can be said to have lost on time.
    if (robot->engineFailed()) return;
    if (chessClock->whiteRemainingTime() < 1)
        board->onHandTimeOut(WHITE);
    else if (chessClock->blackRemainingTime() == 0)
        board->onHandTimeOut(BLACK);
}

void GameScene::showEngineNoticeIfNeeded() {
    if (!engineNotice) {
        if (!againstEngine() || !(robot->engineFailed() || robot->engineStalled())) return;
        engineNotice = EngineNotice::create(0.9f * visibleSize.width, [this] { onRetryEngine(); });
        // Between the board and the buttons above it.
        const stage::Rect boardRect = board->getSprite()->getBoundingBox();
        engineNotice->setPosition(0.05f * visibleSize.width,
                                  0.5f * (boardRect.getMaxY() + 0.85f * buttonY) -
                                      EngineNotice::HEIGHT / 2);
        contentLayer->addChild(engineNotice);
    }
    engineNotice->follow(*robot);
}

void GameScene::onRetryEngine() {
    if (!robot->restartEngine()) engineNotice->showRetried();
    showEngineNoticeIfNeeded();
}

void GameScene::onPlayerMoved(bool bottomSideMoved) {
    const bool whiteMoved = bottomSideMoved == bottomIsWhite();
    isLeftThinking = !whiteMoved;
    pushClock();
}

void GameScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    if (button == BTN_RESIGN) resign();
    if (button == BTN_DRAW) agreeDraw();
    if (button == BTN_REVIEW) onReviewButton();
    if (button != BTN_NEW_GAME) return;
    PluginHelper::getInstance()->logFireBaseEvent("GAMESCENE_GO_NEW_GAME_BTN");
    PluginHelper::getInstance()->showAdmobInterstitial();
    replayGame();
}

void GameScene::startTimers() {
    scheduleUpdate(UpdateMode::WHEN_AWAKE);
    updating = true;
    schedule([this](float dt) { tick(dt); }, 0.1f, "tick");
}

void GameScene::replayGame() {
    PluginHelper::getInstance()->logFireBaseEvent("replay_game");
    unscheduleAllCallbacks();
    updating = false;
    board->stopRobot();
    // A search asked of an engine that was given up is not the new game's either.
    if (robot->engineFailed()) robot->abortSearch();
    isLeftThinking = true;
    chessClock->stopClock();
    UserModel* user = UserModel::getInstance();
    user->setWhiteRemainingTime(0);
    user->setBlackRemainingTime(0);
    board->getSprite()->removeFromParent();
    board.reset();
    createBoard();
    pendingAIMoves.clear();
    scheduleUpdate(UpdateMode::WHEN_AWAKE);
    updating = true;
    if (againstEngine()) robot->restartEngine();
    board->replayGame();
    removeChildrenByName(GameFinishPopUp::NODE_NAME);
    pushClock();
    schedule([this](float dt) { tick(dt); }, 0.1f, "tick");
    isGameFinished = false;
    pgnResultToken.clear();
    writtenPgn.clear();
    PgnArchive(board->getGameMode()).startNewGame();
    followBoard();
}

void GameScene::applyEditorPosition() {
    if (!board || board->getGameMode() != MODE_TWO_PLAYERS) return;
    if (!UserModel::getInstance()->hasCustomStart()) return;
    replayGame();
    // Taken once: leaving the editor later without a new position must not restart the game.
    const bool taken = board->takeCustomStart();
    followBoard();
    if (!taken || isGameFinished) return;
    board->saveGame();
    savedText = board->savedGameText();
    storedRevision = board->gameRevision();
    // The side to move in the editor's position is the one whose clock runs.
    if (!board->whiteToMove()) {
        isLeftThinking = false;
        chessClock->stopClock();
        chessClock->resetWithFixedTime();
        chessClock->startClockForBlack();
    }
}

void GameScene::saveGame() {
    // A finished game was erased when it ended and is never resumed.
    if (board && !isGameFinished) board->saveGame();
    writeGamePgn();
}
