#include "game/GameScene.h"

#include "chess/Fen.h"
#include "engine/AIRobot.h"
#include "game/ClockSetup.h"
#include "game/PgnArchive.h"
#include "game/ResumeRecord.h"
#include "host/PluginHelper.h"
#include "look/Look.h"
#include "look/cuti.h"
#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "shell/BackKey.h"
#include "shell/PopUpLayer.h"
#include "shell/ScreenScene.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "stage/Sprite.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
constexpr float CLOCK_FONT_SIZE = 70;
constexpr float BUTTON_GAP = 1.25f;
constexpr std::size_t FREE_PLIES = 2;

} // namespace

stage::RefPtr<stage::Scene> GameScene::createScene() {
    return shell::sceneHolding(create());
}

stage::RefPtr<GameScene> GameScene::create() {
    auto layer = stage::makeRef<GameScene>();
    return layer->init() ? layer : nullptr;
}

GameScene::~GameScene() {
    // While the computer's player is still there: its search is stopped.
    if (match) match->abandon();
    // The engine's memory goes back, or to the next screen that needs an engine.
    if (enginePlayer) robot->releaseEngine();
}

bool GameScene::init() {
    if (!stage::Layer::init()) return false;
    PluginHelper::getInstance()->logFireBaseEvent("start_game");
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    addBackground();
    isLeftThinking = true;
    isGameFinished = false;
    chessClock = ChessClock::getInstance();
    preloadMoveSounds();
    UserModel* user = UserModel::getInstance();
    mode = user->getGameMode() == MODE_VS_COMPUTER ? MODE_VS_COMPUTER : MODE_TWO_PLAYERS;
    if (mode == MODE_VS_COMPUTER)
        engineSide = user->getIsAIFirst() ? chess::Color::White : chess::Color::Black;
    createView();
    view->setBlackAtBottom(engineSide == chess::Color::White);
    connectRobot();
    addButtons();
    pendingAIMoves.clear();
    // The engine's moves wake the loop; a waiting game needs no frames.
    scheduleUpdate(UpdateMode::WHEN_AWAKE);
    updating = true;
    startPosition();
    loadLayer();
    shell::onBackKey(*this, [this] { onBackKey(); });
    if (!isGameFinished) scheduleTick();
    scaleContentForTablet();
    addGamePanel();
    return true;
}

void GameScene::relayout() {
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    // The board and its pieces stay in the tree, so a move under way lands as it would.
    removeChild(background.get());
    removeChild(contentLayer.get());
    engineNotice = nullptr;
    addBackground();
    placeBoard();
    addButtons();
    addClocks();
    scaleContentForTablet();
    boardFlip.keepTurned(*view);
    addGamePanel();
    showEngineNoticeIfNeeded();
    PopUpLayer::relayoutAll(*this);
}

stage::RefPtr<stage::Button> GameScene::addButton(const std::string& image, stage::Vec2 anchor,
                                                  float x, float y, void (GameScene::*action)()) {
    auto button = shell::makeTapButton(image, [this, action] { (this->*action)(); });
    button->setAnchorPoint(anchor);
    button->setPosition(x, y);
    contentLayer->addChild(button);
    return button;
}

void GameScene::addButtons() {
    const float W = visibleSize.width;
    buttonY = std::min(stage::Director::getInstance()->getSafeAreaRect().getMaxY(),
                       0.98f * visibleSize.height);
    undoButton = addButton("undo_btn.png", {0, 1}, 0.25f * W, buttonY, &GameScene::onUndoButton);
    homeButton = addButton("home_btn.png", {1, 1}, 0.8f * W, buttonY, &GameScene::onHomeButton);
    const float selectX =
        homeButton->getPositionX() - BUTTON_GAP * homeButton->getContentSize().width;
    selectButton =
        addButton("select_btn.png", {1, 1}, selectX, buttonY, &GameScene::onSelectButton);
    const float replayX = selectX - BUTTON_GAP * selectButton->getContentSize().width;
    replayButton =
        addButton("replay_btn.png", {1, 1}, replayX, buttonY, &GameScene::onNewMatchButton);
}

void GameScene::startPosition() {
    UserModel* user = UserModel::getInstance();
    const bool computerFirst = engineSide == chess::Color::White;
    std::optional<chess::Game> game;
    bool resumed = false;
    if (user->hasCustomStart()) {
        PgnArchive(mode).startNewGame();
        // A custom position that is no legal position leaves the standard start of a new game.
        const std::string fen = user->takeCustomStart();
        game = resume::fromSetUp(fen);
        if (game) PluginHelper::getInstance()->logPuzzleEvent("game_custom_fen", fen);
    } else {
        game = resume::read(mode, computerFirst);
        resumed = game.has_value();
        // A game not resumed is a new one: it gets a PGN file of its own.
        if (!game) PgnArchive(mode).startNewGame();
    }
    // A new game starts without hints; a resumed one keeps its count.
    if (mode == MODE_VS_COMPUTER && !resumed) user->setGameHints(0);
    playGame(game ? std::move(*game) : chess::Game());
}

void GameScene::playGame(chess::Game game) {
    cuti::playSoundFx("start_sound.mp3");
    startMatch(std::move(game), mode, engineSide);
    engineScore.reset();
    isLeftThinking = match->game().position().sideToMove() == chess::Color::White;
    const chess::Color person = engineSide ? ~*engineSide : chess::Color::White;
    match->seat(person, &this->person);
    if (engineSide) {
        enginePlayer = std::make_unique<match::EnginePlayer>(
            *robot, [this] { return view && !view->isSliding(); }, searchClockNow);
        match->seat(*engineSide, enginePlayer.get());
        startEngine();
    } else {
        match->seat(~person, &this->person);
        enginePlayer.reset();
    }
    // The game as it starts is stored already, but for a set-up position, which lives only in
    // memory until stored: a kill must not lose it.
    savedText =
        resume::textOf(match->game(), engineSide == chess::Color::White, match->startsFromSetUp());
    if (match->startsFromSetUp() && match->game().moves().empty()) storeGame();
    storedRevision = match->revision();
    match->begin();
}

void GameScene::startEngine() {
    // An engine given up in an earlier game gets another chance in this one.
    robot->restartEngine();
    robot->setLevel(GameOptions::getInstance()->getStrength());
    // Started with the game, so that a missing engine shows before the first move.
    robot->useEngine();
}

void GameScene::stopEngine() {
    if (enginePlayer && enginePlayer->isToMove()) enginePlayer->turnOver();
}

void GameScene::loadLayer() {
    addClocks();
    // A set-up position can be over before its first move.
    if (!clockShouldRun()) return;
    if (isLeftThinking)
        chessClock->startClockForWhite();
    else
        chessClock->startClockForBlack();
}

void GameScene::addClocks() {
    const float W = visibleSize.width;
    whiteClockLabel = addClock("queen_white_2.png", {0, 1}, 0.05f * W, buttonY, whiteClockString());
    blackClockLabel = addClock("queen_black_2.png", {1, 1}, 0.95f * W, buttonY, blackClockString());
}

stage::RefPtr<stage::Label> GameScene::addClock(const std::string& image, stage::Vec2 anchor,
                                                float x, float y, const std::string& text) {
    auto queen = stage::Sprite::create(image);
    queen->setAnchorPoint(anchor);
    queen->setPosition(x, y);
    contentLayer->addChild(queen);
    auto label = stage::Label::createWithTTF(text, look::FONT, CLOCK_FONT_SIZE);
    label->setAnchorPoint({0.5f, 1});
    const stage::Size size = queen->getContentSize();
    label->setPosition(0.5f * size.width, -0.1f * size.height);
    label->setTextColor({255, 255, 255, 255});
    label->setAlignment(stage::TextHAlignment::CENTER);
    queen->addChild(label);
    return label;
}

void GameScene::onEnter() {
    BoardScreen::onEnter();
    applyEditorPosition();
}

bool GameScene::isScreenBusy() const {
    // The board and the record are at rest; the engine may still be searching.
    return (againstEngine() && robot->isBusy()) || (updating && !pendingAIMoves.empty()) ||
           (match && match->revision() != followedRevision) ||
           (enginePlayer && enginePlayer->isWaitingForThePicture()) || hint.thinking();
}

// Each side's first move is free, as in online play: the clocks run once both sides have moved.
bool GameScene::clockShouldRun() const {
    return match && !isGameFinished && match->game().moves().size() >= FREE_PLIES;
}

bool GameScene::againstEngine() const {
    return mode == MODE_VS_COMPUTER;
}

bool GameScene::bottomIsWhite() const {
    return !view->blackAtBottom();
}
