#include "core/Board.h"
#include "core/ChessMapping.h"
#include "core/Hand.h"
#include "engine/AIRobot.h"
#include "game/ChessClock.h"
#include "game/GameResult.h"
#include "platform/PluginHelper.h"
#include "puzzle/PuzzleScene.h"
#include "puzzle/PuzzleSelectScene.h"
#include "shell/GameFinishPopUp.h"
#include "shell/Look.h"
#include "shell/MenuScene.h"
#include "shell/SaveProblemNotice.h"
#include "shell/cuti.h"
#include "stage/Actions.h"
#include "stage/Director.h"
#include "stage/Sequence.h"
#include "user/UserModel.h"

namespace {
constexpr int LAST_PUZZLE = 500;
constexpr float COUNTDOWN_STEP = 0.4f;
constexpr float PULSE_TIME = 0.5f;
constexpr float PULSE_SCALE = 1.2f;

// Puzzles finished between two advertisements: harder themes show them sooner.
int adStep(int theme) {
    if (theme == 1) return 5;
    return theme <= 3 ? 4 : 3;
}
} // namespace

void PuzzleScene::update(float) {
    if (auto move = pendingAIMoves.pop()) board->onMoveGeneratedByAI(*move);
    followBoard();
}

void PuzzleScene::tick(float) {
    showClocks();
    showSaveProblemIfAny(this);
}

void PuzzleScene::onPlayerMoved(bool bottomSideMoved) {
    isLeftThinking = !bottomSideMoved;
    pushClock();
}

void PuzzleScene::onHintButton() {
    if (board) board->giveAHint();
}

void PuzzleScene::onGameEnded(const chess::Outcome& outcome) {
    UserModel* user = UserModel::getInstance();
    PluginHelper::getInstance()->logPuzzleEvent("complete_pz_theme",
                                                std::to_string(user->getPuzzle()) + "_" +
                                                    std::to_string(user->getPuzzleTheme()));
    chessClock->stopClock();
    // The puzzle's opponent plays the engine's side.
    const Hand* opponent = board->engineHand();
    const GameWinner winner = winnerOf(
        outcome, opponent ? std::optional(toChess(opponent->getPieceColor())) : std::nullopt);
    const bool win = winner == GameWinner::You;
    cuti::playSoundFx(resultSound(winner));
    followBoard();
    isGameFinished = true;
    showSideToMove();
    auto popUp = GameFinishPopUp::create();
    addChild(popUp, GameFinishPopUp::Z_ORDER, GameFinishPopUp::NODE_NAME);
    popUp->setPopUpDelegate(this);
    popUp->addInfo(resultText(winner, outcome.reason), false, win, false);
    pulseNextButton();
    user->onPuzzleWin();
    if (isPuzzleWithAd()) {
        PluginHelper::getInstance()->showAdmobInterstitial();
        return;
    }
    if (user->getisNextPuzzle()) startCountdown();
}

void PuzzleScene::pulseNextButton() {
    const float J = contentLayer->getScaleX();
    nextButton->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::ScaleTo::create(PULSE_TIME, PULSE_SCALE * J),
                                stage::ScaleTo::create(PULSE_TIME, J))));
}

bool PuzzleScene::isPuzzleWithAd() const {
    UserModel* user = UserModel::getInstance();
    return user->getPuzzleCompleteCount() % adStep(themeOk()) == 0;
}

void PuzzleScene::startCountdown() {
    auto label = stage::Label::createWithTTF(UserModel::getInstance()->getText("Next") + " 3",
                                             look::FONT, 80 * boardScale());
    label->setAnchorPoint({1, 0});
    placeCountdown(*label);
    label->setName(COUNTDOWN_NAME);
    addChild(label);
    countdown = 3;
    auto steps = stage::RepeatForever::create(
        stage::Sequence::create(stage::DelayTime::create(COUNTDOWN_STEP),
                                stage::CallFunc::create([this] { countdownStep(); })));
    steps->setTag(COUNTDOWN_TAG);
    runAction(steps);
}

void PuzzleScene::placeCountdown(stage::Node& label) const {
    const float W = visibleSize.width;
    label.setPosition(0.99f * W, 0.55f * W * boardScale() + visibleSize.height / 2);
}

void PuzzleScene::countdownStep() {
    if (countdown < 1) {
        stopActionByTag(COUNTDOWN_TAG);
        removeChildrenByName(COUNTDOWN_NAME);
        nextPuzzle();
        return;
    }
    --countdown;
    if (auto* label = dynamic_cast<stage::Label*>(getChildByName(COUNTDOWN_NAME)))
        label->setString(UserModel::getInstance()->getText("Next") + " " +
                         std::to_string(countdown));
}

void PuzzleScene::nextPuzzle() {
    stopActionByTag(COUNTDOWN_TAG);
    removeChildrenByName(COUNTDOWN_NAME);
    UserModel* user = UserModel::getInstance();
    user->setWhiteRemainingTime(0);
    user->setBlackRemainingTime(0);
    const int number = user->getPuzzle();
    user->setPuzzle(number < LAST_PUZZLE ? number + 1 : 1);
    replayGame();
    nextButton->stopAllActions();
    nextButton->setScale(contentLayer->getScaleX());
}

void PuzzleScene::replayGame() {
    isLeftThinking = true;
    chessClock->stopClock();
    UserModel* user = UserModel::getInstance();
    user->setWhiteRemainingTime(0);
    user->setBlackRemainingTime(0);
    chessClock->resetWithFixedTime();
    tick(0);
    pendingAIMoves.clear();
    board->getSprite()->removeFromParent();
    board.reset();
    createBoard();
    setUpSides(user->getPuzzle(), themeOk());
    removeChildrenByName(GameFinishPopUp::NODE_NAME);
    isGameFinished = false;
    loadPuzzle(user->getPuzzle(), themeOk());
    followBoard();
}

void PuzzleScene::leaveFor(stage::RefPtr<stage::Scene> scene) {
    if (leaving || !scene) return;
    leaving = true;
    UserModel::getInstance()->commitSetting();
    board->stopRobot();
    chessClock->stopClock();
    stage::Director::getInstance()->replaceScene(scene);
}

void PuzzleScene::onHomeButton() {
    if (!leaving) leaveFor(MenuScene::createScene());
}

void PuzzleScene::onSelectButton() {
    if (!leaving) leaveFor(PuzzleSelectScene::createScene());
}
