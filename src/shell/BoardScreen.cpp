#include "shell/BoardScreen.h"

#include "core/Board.h"
#include "engine/AIRobot.h"
#include "game/ChessClock.h"
#include "shell/Look.h"
#include "stage/AudioEngine.h"
#include "stage/Director.h"
#include "stage/Sprite.h"
#include "user/UserModel.h"

namespace {
constexpr int BACKGROUND_Z = -1;
// A tablet whose screen is at most this much taller than wide shows a smaller board.
constexpr float WIDE_TABLET = 1.6f;
constexpr float WIDE_TABLET_BOARD_HEIGHT = 2304;
} // namespace

BoardScreen::~BoardScreen() {
    // The robot outlives every scene; it must not hand moves to a screen that is gone.
    if (robot && robot->getDelegate() == this) robot->setDelegate(nullptr);
    if (busyCheck >= 0) stage::Director::getInstance()->removeBusyCheck(busyCheck);
}

void BoardScreen::onEnter() {
    stage::Layer::onEnter();
    leaving = false;
    if (busyCheck < 0)
        busyCheck = stage::Director::getInstance()->addBusyCheck([this] { return isScreenBusy(); });
}

void BoardScreen::onExit() {
    if (busyCheck >= 0) stage::Director::getInstance()->removeBusyCheck(busyCheck);
    busyCheck = -1;
    stage::Layer::onExit();
}

bool BoardScreen::isScreenBusy() const {
    return !pendingAIMoves.empty() || (board && board->gameRevision() != followedRevision);
}

void BoardScreen::onMoveGeneratedByAI(std::string move, std::string) {
    pendingAIMoves.push(std::move(move));
}

std::string BoardScreen::whiteClockString() const {
    return chessClock->whiteRemainingTimeString();
}

std::string BoardScreen::blackClockString() const {
    return chessClock->blackRemainingTimeString();
}

void BoardScreen::pushClock() {
    if (chessClock->getIsRunning())
        chessClock->pushClock();
    else if (isLeftThinking)
        chessClock->startClockForWhite();
    else
        chessClock->startClockForBlack();
}

void BoardScreen::preloadMoveSounds() {
    for (const char* sound : {"alert_sound.mp3", "capture_piece.mp3", "single_move.mp3"})
        stage::AudioEngine::getInstance()->preloadEffect(sound);
}

void BoardScreen::addBackground() {
    // Below the board, which a relayout keeps where it is in the tree.
    background = look::makeBackground();
    addChild(background, BACKGROUND_Z);
    contentLayer = stage::Layer::create();
    contentLayer->setContentSize(visibleSize);
    addChild(contentLayer, BACKGROUND_Z);
}

void BoardScreen::scaleContentForTablet() {
    if (!UserModel::getInstance()->getIsTablet()) return;
    contentLayer->setAnchorPoint({0.5f, 1});
    contentLayer->setScale(visibleSize.height / look::DESIGN_HEIGHT);
}

void BoardScreen::placeBoard() {
    stage::Sprite* picture = board->getSprite();
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
    const float H = visibleSize.height;
    const bool wide =
        UserModel::getInstance()->getIsTablet() && H / visibleSize.width <= WIDE_TABLET;
    picture->setScale(wide ? H / WIDE_TABLET_BOARD_HEIGHT : 1.0f);
}

void BoardScreen::connectRobot() {
    robot = board->getRobot() ? board->getRobot() : AIRobot::getInstance();
    robot->setDelegate(this);
}

void BoardScreen::showClocks() {
    whiteClockLabel->setString(whiteClockString());
    blackClockLabel->setString(blackClockString());
}

bool BoardScreen::followRecord() {
    // Nothing to follow on a frame without a ply: a long game costs a waiting frame no more.
    if (!board || board->gameRevision() == followedRevision) return false;
    followedRevision = board->gameRevision();
    if (!record.follow(board->getStartFen(), board->getMoveList())) return false;
    checkMark.show(*board, record);
    return true;
}
