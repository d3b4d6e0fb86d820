#include "shell/BoardScreen.h"

#include "board/SpokenChess.h"
#include "board/TakenPieces.h"
#include "engine/AIRobot.h"
#include "look/Look.h"
#include "look/cuti.h"
#include "match/ChessClock.h"
#include "stage/AudioEngine.h"
#include "stage/Director.h"
#include "stage/Sprite.h"
#include "user/UserModel.h"

#include <algorithm>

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
    // The screen's own players are gone by now (see the screens' own destructors).
    if (match) match->setListener(nullptr);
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
    return !pendingAIMoves.empty() || (match && match->revision() != followedRevision);
}

void BoardScreen::onMoveGeneratedByAI(chess::Move move, std::string) {
    pendingAIMoves.push(move);
}

void BoardScreen::ScreenPlayer::yourTurn(match::Match& match) {
    screen_.input->enable(match.game().position(),
                          [&match](chess::Move move) { match.play(move); });
}

void BoardScreen::ScreenPlayer::turnOver() {
    screen_.input->disable();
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

void BoardScreen::createView() {
    view = std::make_unique<board::BoardView>(board::chosenSkin());
    input = std::make_unique<board::MoveInput>(*view);
    input->keyboard().setExtraKeys([this](const stage::KeyPress& key) { return readAloud(key); });
    addChild(view->picture());
    placeBoard();
}

void BoardScreen::placeBoard() {
    stage::Sprite* picture = view->picture();
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
    const float H = visibleSize.height;
    const bool wide =
        UserModel::getInstance()->getIsTablet() && H / visibleSize.width <= WIDE_TABLET;
    picture->setScale(wide ? H / WIDE_TABLET_BOARD_HEIGHT : 1.0f);
}

void BoardScreen::startMatch(chess::Game game, GAME_MODE mode,
                             std::optional<chess::Color> engineSide) {
    if (match) match->abandon();
    input->disable();
    match = std::make_unique<match::Match>(std::move(game), mode, engineSide);
    match->setListener(this);
    followedRevision.reset();
    showGame();
}

void BoardScreen::showGame() {
    const chess::Game& game = match->game();
    view->show(game.position());
    view->markLastMove(game.moves().empty() ? std::nullopt : std::optional(game.moves().back()));
    showTaken();
}

void BoardScreen::showTaken(std::optional<std::size_t> plies) {
    if (!match || match->mode() == MODE_PUZZLE) {
        view->hideTaken();
        return;
    }
    // As the board stands: a move still on its way has taken nothing yet.
    const std::size_t made = match->game().moves().size();
    const board::TakenPieces taken =
        board::takenPieces(match->game(), plies ? std::min(*plies, made) : made);
    view->showTaken(taken.byWhite, taken.byBlack, taken.whiteLead);
}

void BoardScreen::connectRobot() {
    robot = AIRobot::getInstance();
    robot->setDelegate(this);
}

void BoardScreen::showClocks() {
    whiteClockLabel->setString(whiteClockString());
    blackClockLabel->setString(blackClockString());
}

bool BoardScreen::followRecord() {
    // Nothing to follow on a frame without a ply: a long game costs a waiting frame no more.
    if (!match || match->revision() == followedRevision) return false;
    followedRevision = match->revision();
    if (!record.follow(match->game())) return false;
    checkMark.show(*view, record);
    return true;
}

void BoardScreen::onMoveMade(const chess::Transition& transition) {
    const chess::Position after = match->game().position();
    const std::size_t ply = match->game().moves().size();
    board::speak(board::spokenMove(match->game().positionAt(ply - 1), transition.move));
    view->play(transition, [this, transition, after, ply] { moveLanded(transition, after, ply); });
}

void BoardScreen::moveLanded(const chess::Transition& transition, const chess::Position& after,
                             std::size_t ply) {
    cuti::playSoundFx(transition.isCapture() ? "capture_piece.mp3" : "single_move.mp3");
    view->markLastMove(transition.move);
    view->flashCheck(after);
    showTaken(ply);
}

bool BoardScreen::readAloud(const stage::KeyPress& key) {
    if (!match || !key.ctrl) return false;
    const chess::Game& game = match->game();
    const chess::Position& position = game.position();
    UserModel* user = UserModel::getInstance();
    std::string said;
    switch (key.character) {
    case 'b':
        said = board::spokenBoard(position);
        break;
    case 'w':
        said = board::spokenPieces(position, chess::Color::White);
        break;
    case 'k':
        said = board::spokenPieces(position, chess::Color::Black);
        break;
    case 's':
        said = board::spokenSquare(position, view->cursor().value_or(chess::makeSquare(4, 3)));
        break;
    case 't':
        said = user->getText("White") + ": " + whiteClockString() + ", " + user->getText("Black") +
               ": " + blackClockString();
        break;
    case 'l':
        said = game.moves().empty() ? user->getText("No move yet")
                                    : board::spokenMove(game.positionAt(game.moves().size() - 1),
                                                        game.moves().back());
        break;
    default:
        return false;
    }
    input->keyboard().note(said);
    board::speak(said, true);
    return true;
}

void BoardScreen::onMoveRefused(const chess::Transition& transition) {
    view->play(transition);
    view->play(chess::reversed(transition), [] { cuti::playSoundFx("single_move.mp3"); });
}

void BoardScreen::onTakenBack(const std::vector<chess::Transition>& transitions) {
    view->markLastMove(std::nullopt);
    for (const chess::Transition& transition : transitions)
        view->play(transition, [] { cuti::playSoundFx("single_move.mp3"); });
    view->afterSlides([this] {
        if (!match) return;
        const chess::Game& game = match->game();
        if (!game.moves().empty()) view->markLastMove(game.moves().back());
        showTaken();
    });
}
