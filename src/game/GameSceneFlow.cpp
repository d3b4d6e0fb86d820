#include "chess/Fen.h"
#include "engine/AIRobot.h"
#include "game/ClockSetup.h"
#include "game/GameScene.h"
#include "game/PgnArchive.h"
#include "game/ResumeRecord.h"
#include "host/PluginHelper.h"
#include "look/Look.h"
#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "shell/GameFinishPopUp.h"
#include "shell/SaveProblemNotice.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
// Below this level the clocks count down and a flag can fall.
constexpr int FIRST_FIXED_TIME_LEVEL = 8;
} // namespace

void GameScene::update(float) {
    // Only the computer's player takes an engine move, and only an answer to its question.
    if (auto move = pendingAIMoves.pop(); move && enginePlayer) enginePlayer->deliver(*move);
    if (enginePlayer) enginePlayer->poll();
    pollHint();
    followBoard();
    saveAfterPly();
    // The engine asked since the last tick: its notice may be due soon.
    if (!tickingFast && isScheduled("tick") && engineNews()) scheduleTick();
}

// Every ply made or taken back is stored at once, so that a kill or a power cut loses nothing
// the player has seen; a frame without one stores nothing.
void GameScene::saveAfterPly() {
    if (isGameFinished || !match || match->revision() == storedRevision) return;
    storedRevision = match->revision();
    writeGamePgn();
    if (resume::textOf(match->game(), engineSide == chess::Color::White,
                       match->startsFromSetUp()) != savedText)
        storeGame();
}

void GameScene::storeGame() {
    const bool setUp = match->startsFromSetUp();
    // The two players' clock goes with their game; one extra ms keeps a fallen flag from
    // reading as no time kept.
    if (!againstEngine() &&
        GameOptions::countsDown(GameOptions::getInstance()->getTwoPlayerClock()))
        UserModel::getInstance()->setTwoPlayerTimes(chessClock->whiteRemainingTime() + 1,
                                                    chessClock->blackRemainingTime() + 1);
    savedText = resume::textOf(match->game(), engineSide == chess::Color::White, setUp);
    resume::store(mode, savedText, setUp ? chess::writeFen(match->game().start()) : "");
}

void GameScene::tick(float) {
    showClocks();
    clockCues.warn(chessClock->whiteIsLow(), chessClock->blackIsLow());
    showEngineNoticeIfNeeded();
    showSaveProblemIfAny(this);
    checkFlagFall();
}

bool GameScene::engineNews() const {
    return againstEngine() && ((enginePlayer && enginePlayer->isToMove()) || robot->isBusy() ||
                               robot->engineFailed() || robot->engineStalled() || engineNotice);
}

void GameScene::scheduleTick() {
    // A waiting game wakes only when a clock shows another second; while the engine is asked,
    // or its notice shows, the notice may change at any moment.
    constexpr float ENGINE_TICK = 0.1f;
    constexpr float SOONEST = 0.02f;
    tickingFast = engineNews();
    const float next =
        tickingFast ? ENGINE_TICK
                    : std::clamp(static_cast<float>(chessClock->msToNextShownChange() + 1) / 1000,
                                 SOONEST, 1.0f);
    scheduleOnce(
        [this](float dt) {
            tick(dt);
            scheduleTick();
        },
        next, "tick");
}

void GameScene::checkFlagFall() {
    const GameOptions* options = GameOptions::getInstance();
    if (againstEngine() ? options->getGameLevel() >= FIRST_FIXED_TIME_LEVEL
                        : !GameOptions::countsDown(options->getTwoPlayerClock()))
        return;
    // Without an engine no side can be said to have lost on time.
    if (againstEngine() && robot->engineFailed()) return;
    if (chessClock->whiteRemainingTime() < 1)
        match->flagFell(chess::Color::White);
    else if (chessClock->blackRemainingTime() == 0)
        match->flagFell(chess::Color::Black);
}

void GameScene::showEngineNoticeIfNeeded() {
    if (!engineNotice) {
        if (!againstEngine() || !(robot->engineFailed() || robot->engineStalled())) return;
        engineNotice = EngineNotice::create(0.9f * visibleSize.width, [this] { onRetryEngine(); });
        // Between the board and the buttons above it.
        const stage::Rect boardRect = view->picture()->getBoundingBox();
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

void GameScene::onMoveMade(const chess::Transition& transition) {
    BoardScreen::onMoveMade(transition);
    removeHintMarks();
    // The engine is asked as soon as the move stands on its square.
    view->afterSlides([this] {
        if (enginePlayer) enginePlayer->poll();
    });
    isLeftThinking = match->game().position().sideToMove() == chess::Color::White;
    // What the computer thought of the move it made answers a draw offer until its next one.
    if (engineSide && match->game().position().sideToMove() != *engineSide)
        engineScore = robot->latestScore();
    if (chessClock->getIsRunning() || clockShouldRun()) pushClock();
}

void GameScene::onTakenBack(const std::vector<chess::Transition>& transitions) {
    BoardScreen::onTakenBack(transitions);
    // Each ply taken back gives the clock back to the side that made it.
    if (chessClock->getIsRunning()) {
        for (std::size_t i = 0; i < transitions.size(); ++i)
            pushClock();
        // Back before both sides' first moves: they are free again.
        if (!clockShouldRun()) chessClock->stopClock();
    }
    engineScore.reset();
    isLeftThinking = match->game().position().sideToMove() == chess::Color::White;
}

void GameScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    if (button == BTN_RESIGN) resign();
    if (button == BTN_DRAW) agreeDraw();
    if (button == BTN_REVIEW) onReviewButton();
    if (button == BTN_LEAVE_GAME) leaveForSetUp();
    if (button == BTN_ANALYSIS) onAnalysisButton();
    if (button != BTN_NEW_GAME) return;
    PluginHelper::getInstance()->logFireBaseEvent("GAMESCENE_GO_NEW_GAME_BTN");
    PluginHelper::getInstance()->showAdmobInterstitial();
    replayGame();
}

void GameScene::startTimers() {
    scheduleUpdate(UpdateMode::WHEN_AWAKE);
    updating = true;
    scheduleTick();
}

void GameScene::replayGame() {
    PluginHelper::getInstance()->logFireBaseEvent("replay_game");
    unscheduleAllCallbacks();
    updating = false;
    stopEngine();
    // A search asked of an engine that was given up is not the new game's either.
    if (robot->engineFailed()) robot->abortSearch();
    isLeftThinking = true;
    chessClock->stopClock();
    UserModel* user = UserModel::getInstance();
    user->setWhiteRemainingTime(0);
    user->setBlackRemainingTime(0);
    user->setTwoPlayerTimes(0, 0);
    pendingAIMoves.clear();
    scheduleUpdate(UpdateMode::WHEN_AWAKE);
    updating = true;
    robot->command_to_engine("ucinewgame");
    // The clock first: the engine's "go" carries the new game's times, not the old game's.
    if (againstEngine())
        resetClockForTimeControl();
    else
        resetClockForTwoPlayers();
    removeChildrenByName(GameFinishPopUp::NODE_NAME);
    isGameFinished = false;
    pgnResultToken.clear();
    writtenPgn.clear();
    PgnArchive(mode).startNewGame();
    UserModel::getInstance()->setGameHints(0);
    // The game left is not to be resumed.
    resume::store(mode, "", "");
    playGame(chess::Game());
    scheduleTick();
    refreshActionBar();
    followBoard();
    showEnding();
}

void GameScene::applyEditorPosition() {
    if (!match || mode != MODE_TWO_PLAYERS) return;
    UserModel* user = UserModel::getInstance();
    if (!user->hasCustomStart()) return;
    replayGame();
    // Taken once: leaving the editor later without a new position must not restart the game.
    std::optional<chess::Game> game = resume::fromSetUp(user->takeCustomStart());
    if (!game) return;
    playGame(std::move(*game));
    followBoard();
}

void GameScene::saveGame() {
    // A finished game was erased when it ended and is never resumed.
    if (match && !isGameFinished) storeGame();
    writeGamePgn();
}
