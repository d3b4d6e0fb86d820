#include "game/GameScene.h"

#include "core/Board.h"
#include "engine/AIRobot.h"
#include "game/ChessClock.h"
#include "game/GameOptions.h"
#include "game/PgnArchive.h"
#include "platform/PluginHelper.h"
#include "shell/BackKey.h"
#include "shell/Look.h"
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

} // namespace

stage::RefPtr<stage::Scene> GameScene::createScene() {
    return shell::sceneHolding(create());
}

stage::RefPtr<GameScene> GameScene::create() {
    auto layer = stage::makeRef<GameScene>();
    return layer->init() ? layer : nullptr;
}

GameScene::~GameScene() = default;

bool GameScene::init() {
    if (!stage::Layer::init()) return false;
    PluginHelper::getInstance()->logFireBaseEvent("start_game");
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    addBackground();
    leftTime = rightTime = 300.0;
    isLeftThinking = true;
    isGameFinished = false;
    chessClock = ChessClock::getInstance();
    preloadMoveSounds();
    createBoard();
    addButtons();
    pendingAIMoves.clear();
    // The engine's moves wake the loop; a waiting game needs no frames.
    scheduleUpdate(UpdateMode::WHEN_AWAKE);
    updating = true;
    startPosition();
    loadLayer();
    shell::onBackKey(*this, [this] { onBackKey(); });
    if (!isGameFinished) schedule([this](float dt) { tick(dt); }, 0.1f, "tick");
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
    boardFlip.keepTurned(*board);
    addGamePanel();
    showEngineNoticeIfNeeded();
    PopUpLayer::relayoutAll(*this);
}

void GameScene::createBoard() {
    UserModel* user = UserModel::getInstance();
    board = Board::createWithSkin(2);
    board->setGameMode(user->getGameMode());
    board->setDelegate(this);
    followedRevision.reset();
    storedRevision.reset();
    addChild(board->getSprite());
    placeBoard();
    if (board->getGameMode() == MODE_TWO_PLAYERS)
        board->addAllPlayerHands(true, true);
    else
        board->addAllPlayerHands(!user->getIsAIFirst(), true);
    board->showCoordinate();
    connectRobot();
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
    bool resumed = false;
    if (UserModel::getInstance()->hasCustomStart()) {
        PgnArchive(board->getGameMode()).startNewGame();
        // A custom position that is no legal position leaves the standard start of a new game.
        resumed = board->takeCustomStart();
        if (resumed) {
            PluginHelper::getInstance()->logPuzzleEvent("game_custom_fen", board->getStartFen());
            isLeftThinking = board->whiteToMove();
            // The set-up position lives only in memory until stored: a kill must not lose it.
            if (!isGameFinished) board->saveGame();
        }
    } else {
        resumed = board->loadSaveGame();
        // A game not resumed is a new one: it gets a PGN file of its own.
        if (!resumed) PgnArchive(board->getGameMode()).startNewGame();
        if (resumed) isLeftThinking = board->whiteToMove();
    }
    savedText = board->savedGameText();
    // The game as it starts is stored already: the next write is for its next ply.
    storedRevision = board->gameRevision();
    startEngine(resumed);
}

void GameScene::startEngine(bool resumed) {
    if (!againstEngine()) return;
    // An engine given up in an earlier game gets another chance in this one.
    robot->restartEngine();
    robot->setLevel(GameOptions::getInstance()->getStrength());
    if (!resumed && UserModel::getInstance()->getIsAIFirst()) {
        robot->engineGo();
        robot->commitCommands();
    }
}

void GameScene::loadLayer() {
    addClocks();
    // A set-up position can be over before its first move.
    if (isGameFinished) return;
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
           (board && board->gameRevision() != followedRevision);
}

bool GameScene::againstEngine() const {
    return board && board->getGameMode() == MODE_VS_COMPUTER;
}

bool GameScene::bottomIsWhite() const {
    return !(againstEngine() && board->isFlipped());
}
