#include "game/GameResult.h"
#include "host/PluginHelper.h"
#include "look/Look.h"
#include "look/cuti.h"
#include "match/ChessClock.h"
#include "puzzle/PuzzleScene.h"
#include "puzzle/PuzzleSelectScene.h"
#include "shell/GameFinishPopUp.h"
#include "shell/MenuScene.h"
#include "shell/SaveProblemNotice.h"
#include "stage/Actions.h"
#include "stage/Director.h"
#include "stage/DrawNode.h"
#include "stage/Label.h"
#include "stage/Sequence.h"
#include "stage/Sprite.h"

#include "user/UserModel.h"
#include <utility>

namespace {
constexpr float COUNTDOWN_STEP = 0.4f;
constexpr float PULSE_TIME = 0.5f;
constexpr float PULSE_SCALE = 1.2f;
// The opponent answers the player's move after this pause.
constexpr float ANSWER_PAUSE = 0.35f;
constexpr int ANSWER_TAG = 4321;
constexpr int HINT_TAG = 65535;
const stage::Color4F HINT_COLOR{0.62352943f, 0.79607844f, 0.7411765f, 1.0f};

// Puzzles finished between two advertisements: harder themes show them sooner.
int adStep(int theme) {
    if (theme == 1) return 5;
    return theme <= 3 ? 4 : 3;
}
} // namespace

void PuzzleScene::update(float) {
    followBoard();
}

void PuzzleScene::LinePlayer::yourTurn(match::Match& match) {
    match_ = &match;
    const std::uint64_t revision = match.revision();
    screen_.view->afterSlides([this, revision] {
        if (!match_ || match_->revision() != revision) return;
        // The first move sets the puzzle; an answer to the player waits a moment.
        if (match_->game().moves().empty()) {
            playNext(revision);
            return;
        }
        screen_.view->picture()->stopActionByTag(ANSWER_TAG);
        auto answer = stage::Sequence::create(
            stage::DelayTime::create(ANSWER_PAUSE),
            stage::CallFunc::create([this, revision] { playNext(revision); }));
        answer->setTag(ANSWER_TAG);
        screen_.view->picture()->runAction(answer);
    });
}

void PuzzleScene::LinePlayer::playNext(std::uint64_t revision) {
    if (!match_ || match_->revision() != revision) return;
    const chess::Game& line = screen_.solution;
    const std::size_t ply = match_->game().moves().size();
    match::Match* match = std::exchange(match_, nullptr);
    if (ply < line.moves().size()) match->play(line.moves()[ply]);
}

void PuzzleScene::LinePlayer::turnOver() {
    match_ = nullptr;
    if (screen_.view) screen_.view->picture()->stopActionByTag(ANSWER_TAG);
}

std::optional<chess::Move> PuzzleScene::expectedMove() const {
    if (!match || match->isOver()) return std::nullopt;
    const std::size_t ply = match->game().moves().size();
    if (ply >= solution.moves().size()) return std::nullopt;
    return solution.moves()[ply];
}

void PuzzleScene::onMoveMade(const chess::Transition& transition) {
    BoardScreen::onMoveMade(transition);
    // The next try clears the message of the last one.
    rejected = false;
    showSideToMove();
    removeHint();
    isLeftThinking = match->game().position().sideToMove() == chess::Color::White;
    pushClock();
}

void PuzzleScene::onMoveRefused(const chess::Transition& transition) {
    BoardScreen::onMoveRefused(transition);
    removeHint();
    session->onMistake();
    // The rating or the streak has changed with the mistake; it stays out of a reload.
    UserModel::getInstance()->commitSetting();
    showTitle(currentNumber(), currentTheme());
    showRejection();
}

void PuzzleScene::showRejection() {
    rejected = true;
    showSideToMove();
}

void PuzzleScene::removeHint() {
    while (view->picture()->getChildByTag(HINT_TAG))
        view->picture()->removeChildByTag(HINT_TAG);
}

void PuzzleScene::tick(float) {
    showClocks();
    showSaveProblemIfAny(this);
}

// Marks the from and to squares of the move to find; nothing when the line is used up or the
// marks are shown already.
void PuzzleScene::onHintButton() {
    const std::optional<chess::Move> move = expectedMove();
    stage::Sprite* picture = view->picture();
    if (!hintAllowed() || !move || picture->getChildByTag(HINT_TAG)) return;
    // A hinted solution is not solved unaided: the first attempt counts as missed.
    session->onMistake();
    UserModel::getInstance()->commitSetting();
    showTitle(currentNumber(), currentTheme());
    auto marks = stage::DrawNode::create();
    for (chess::Square square : {move->from(), move->to()}) {
        const stage::Vec2 c = view->centre(square);
        const stage::Vec2 half(board::BoardView::SQUARE / 2, board::BoardView::SQUARE / 2);
        marks->drawSolidRect(c - half, c + half, HINT_COLOR);
    }
    marks->setTag(HINT_TAG);
    picture->addChild(marks);
}

void PuzzleScene::onGameEnded(const chess::Outcome& outcome) {
    UserModel* user = UserModel::getInstance();
    PluginHelper::getInstance()->logPuzzleEvent("complete_pz_theme",
                                                std::to_string(currentNumber()) + "_" +
                                                    std::to_string(currentTheme()));
    chessClock->stopClock();
    followBoard();
    isGameFinished = true;
    rejected = false;
    showSideToMove();
    session->onSolved();
    user->setPuzzleCompleteCount(user->getPuzzleCompleteCount() + 1);
    showTitle(currentNumber(), currentTheme());
    // A solved puzzle stays solved whatever ends the program next.
    user->commitSetting();
    // The result once the last move stands on its square.
    view->afterSlides([this, outcome] { showResult(outcome); });
}

void PuzzleScene::showResult(const chess::Outcome& outcome) {
    UserModel* user = UserModel::getInstance();
    // The puzzle's opponent plays the engine's side.
    const GameWinner winner = winnerOf(outcome, match->engineSide());
    const bool win = winner == GameWinner::You;
    cuti::playSoundFx(resultSound(winner));
    auto popUp = GameFinishPopUp::create();
    addChild(popUp, GameFinishPopUp::Z_ORDER, GameFinishPopUp::NODE_NAME);
    popUp->setPopUpDelegate(this);
    popUp->addInfo(resultText(winner, outcome.reason), false, win, false);
    pulseNextButton();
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
    return user->getPuzzleCompleteCount() % adStep(currentTheme()) == 0;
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
    session->next();
    // A new streak or the next rated puzzle is kept at once.
    if (session->mode() != training::PuzzleMode::Themes) user->commitSetting();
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
    removeHint();
    setUpSides(currentNumber(), currentTheme());
    removeChildrenByName(GameFinishPopUp::NODE_NAME);
    isGameFinished = false;
    loadPuzzle(currentNumber(), currentTheme());
    followBoard();
}

void PuzzleScene::leaveFor(stage::RefPtr<stage::Scene> scene) {
    if (leaving || !scene) return;
    leaving = true;
    UserModel::getInstance()->commitSetting();
    chessClock->stopClock();
    stage::Director::getInstance()->replaceScene(scene);
}

void PuzzleScene::onHomeButton() {
    if (!leaving) leaveFor(MenuScene::createScene());
}

void PuzzleScene::onSelectButton() {
    if (!leaving) leaveFor(PuzzleSelectScene::createScene());
}
