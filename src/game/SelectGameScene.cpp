#include "game/SelectGameScene.h"

#include "board/BoardView.h"
#include "chess/Fen.h"
#include "chess/Game.h"
#include "editor/BoardPositionScene.h"
#include "engine/AIRobot.h"
#include "engine/EngineLevel.h"
#include "engine/LevelTable.h"
#include "game/ClockSetup.h"
#include "game/GameScene.h"
#include "look/Look.h"
#include "match/GameOptions.h"
#include "shell/BackKey.h"
#include "shell/FitText.h"
#include "shell/MenuScene.h"
#include "shell/ScreenScene.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "user/LevelText.h"
#include "user/UserModel.h"

#include <algorithm>
#include <functional>

namespace {
constexpr const char* PREVIEW_NAME = "PREVIEW_BOARD";
constexpr float TITLE_SIZE = 70;
constexpr float TIME_SCALE = 0.65f;
constexpr float LEVEL_SCALE = 0.7f;
constexpr float LEVEL_MARK_BUILT = 0.75f;
constexpr float POSITION_SCALE = 0.75f;
constexpr float PLAY_SCALE = 1.2f;
constexpr float PREVIEW_SCALE = 0.35f;
constexpr int LEVEL_COUNT = 20;
constexpr float LEVEL_TEXT_SIZE = 100;
constexpr float RUNG_TEXT_SIZE = 88;
constexpr float RUNG_CAPTION_SIZE = 56;
// The caption starts where a fifth rung would stand.
constexpr float RUNG_CAPTION_X = 0.42f;
constexpr const char* RUNG_CAPTION = "Beginner – easier than level 1";
// The chosen level's rating ends where the last level button does.
constexpr float RATING_RIGHT_X = 0.99f;
constexpr int PREVIEW_COVER_Z = 999999;
// The board picture of the preview, whatever skin the player uses in games.
constexpr int PREVIEW_SKIN = 2;
// A custom FEN shorter than this is no position at all.

// A check mark is a badge on its button's bottom-right corner, this share of the button's
// height across; the button's text keeps clear of the badge's part inside the button.
constexpr float MARK_SHARE = 0.36f;

// A label in the centre of `button` (or at `where` of its size), shrunk to fit beside a mark.
stage::RefPtr<stage::Label> addButtonText(stage::Button* button, const std::string& text,
                                          float size, stage::Vec2 where = {0.5f, 0.5f}) {
    auto label = stage::Label::createWithTTF(text, look::FONT, size);
    label->setAnchorPoint({0.5f, 0.5f});
    const stage::Size box = button->getContentSize();
    label->setPosition(where.x * box.width, where.y * box.height);
    shell::fitInButton(*label, *button, MARK_SHARE / 2 * box.height);
    button->addChild(label);
    return label;
}

// On the corner, but never past the right edge of `width` (the last button of a row).
void placeMark(stage::Sprite& mark, const stage::Button& button, float width) {
    const stage::Rect box = button.getBoundingBox();
    const float size = mark.getContentSize().height;
    mark.setVisible(true);
    const float scale = size > 0 ? MARK_SHARE * box.size.height / size : 1.f;
    mark.setScale(scale);
    const float half = scale * mark.getContentSize().width / 2;
    mark.setPosition(std::min(box.getMaxX(), width - half), box.getMinY());
}

bool isTranslatedTimeLabel(GAME_LEVEL level) {
    return level == LEVEL_UNLIMITED || level == LEVEL_1_SEC_PER_MOVE ||
           level == LEVEL_2_SEC_PER_MOVE || level == LEVEL_5_SEC_PER_MOVE;
}
} // namespace

stage::RefPtr<stage::Scene> SelectGameScene::createScene() {
    return shell::sceneHolding(create());
}

stage::RefPtr<SelectGameScene> SelectGameScene::create() {
    auto layer = stage::makeRef<SelectGameScene>();
    return layer->init() ? layer : nullptr;
}

SelectGameScene::~SelectGameScene() = default;

const std::vector<GAME_LEVEL>& SelectGameScene::timeButtonLevels() {
    static const std::vector<GAME_LEVEL> levels = {
        LEVEL_UNLIMITED, LEVEL_1_MIN,          LEVEL_3_MIN,          LEVEL_5_MIN,
        LEVEL_10_MIN,    LEVEL_15_PLUS_10,     LEVEL_10_PLUS_5,      LEVEL_3_PLUS_2,
        LEVEL_2_PLUS_1,  LEVEL_1_SEC_PER_MOVE, LEVEL_2_SEC_PER_MOVE, LEVEL_5_SEC_PER_MOVE};
    return levels;
}

bool SelectGameScene::init() {
    if (!initWithColor(stage::Color4B::WHITE)) return false;
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    // A new game starts from the full base time, not from an earlier game's clock.
    UserModel* user = UserModel::getInstance();
    user->setWhiteRemainingTime(0);
    user->setBlackRemainingTime(0);
    user->commitSetting();
    loadLayer();
    shell::onBackKey(*this, [this] { openMenu(); });
    return true;
}

void SelectGameScene::onEnter() {
    stage::LayerColor::onEnter();
    if (uiLayer && uiLayer->getChildByName(PREVIEW_NAME)) updatePreviewBoard();
}

void SelectGameScene::loadLayer() {
    addChild(look::makeBackground());
    uiLayer = stage::Layer::create();
    addChild(uiLayer);

    const float H = visibleSize.height;
    const float top =
        std::min(stage::Director::getInstance()->getSafeAreaRect().getMaxY(), 0.99f * H);
    const float timeTitleHeight = addTitle("Time", top);
    const float levelTitleY = addTimeButtons(top, timeTitleHeight);
    const float sideTitleY = addLevelButtons(levelTitleY);
    const float positionTitleY = addSideButtons(sideTitleY);
    const float playY = addPositionButtons(positionTitleY);
    addPlayAndHome(playY);
    updatePreviewBoard();

    if (UserModel::getInstance()->getIsTablet()) {
        uiLayer->setAnchorPoint({0.5f, 1});
        uiLayer->setScale(H / look::DESIGN_HEIGHT);
    }
}

float SelectGameScene::addTitle(const std::string& key, float y) {
    auto title =
        stage::Label::createWithTTF(UserModel::getInstance()->getText(key), look::FONT, TITLE_SIZE);
    title->setAnchorPoint({0, 1});
    title->setPosition(0.1f * visibleSize.width, y);
    uiLayer->addChild(title);
    return title->getContentSize().height;
}

float SelectGameScene::addTimeButtons(float titleY, float titleHeight) {
    timeButtons.clear();
    const float y0 = titleY - 1.25f * titleHeight;
    float lastRowY = y0;
    float buttonHeight = 0;
    const auto& levels = timeButtonLevels();
    for (size_t j = 0; j < levels.size(); ++j) {
        auto button = shell::makeTapButton("long_button.png", [this, j] { onTimeButton(j); });
        button->setScale(TIME_SCALE);
        button->setAnchorPoint({0, 1});
        const stage::Size size = button->getContentSize();
        margin = (visibleSize.width - 3 * TIME_SCALE * size.width) / 4;
        const float x = margin + (TIME_SCALE * size.width + margin) * static_cast<float>(j % 3);
        lastRowY = y0 - (TIME_SCALE * size.height + margin) * static_cast<float>(j / 3);
        button->setPosition(x, lastRowY);
        const std::string label = GameOptions::levelLabel(levels[j]);
        addButtonText(button.get(),
                      isTranslatedTimeLabel(levels[j]) ? UserModel::getInstance()->getText(label)
                                                       : label,
                      90);
        uiLayer->addChild(button);
        timeButtons.push_back(button);
        buttonHeight = size.height;
    }

    timeMark = addMark();
    const GAME_LEVEL current = GameOptions::getInstance()->getGameLevel();
    resetClockForTimeControl();
    const auto found = std::find(levels.begin(), levels.end(), current);
    if (found != levels.end())
        markTimeButton(timeButtons[static_cast<size_t>(found - levels.begin())].get());
    else
        timeMark->setVisible(false);
    return lastRowY - 1.75f * TIME_SCALE * buttonHeight;
}

float SelectGameScene::addLevelButtons(float titleY) {
    const float titleHeight = addTitle("Engine Level", titleY);
    levelRating = stage::Label::createWithTTF("", look::FONT, RUNG_CAPTION_SIZE);
    levelRating->setAnchorPoint({1, 0.5f});
    levelRating->setPosition(RATING_RIGHT_X * visibleSize.width, titleY - 0.5f * titleHeight);
    uiLayer->addChild(levelRating);
    const float rowY = addRungButtons(titleY - 1.25f * titleHeight);
    levelButtons.clear();
    float buttonHeight = 0;
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        const int column = (n - 1) % 10;
        const float x = (0.05f + 0.1f * static_cast<float>(column)) * visibleSize.width;
        auto button = addStrengthButton(n, x, rowY);
        buttonHeight = button->getContentSize().height;
        if (n > 10) button->setPositionY(rowY - 1.2f * LEVEL_SCALE * buttonHeight);
        levelButtons.push_back(button);
    }

    levelMark = addMark();
    markStrength(LEVEL_MARK_BUILT);
    previewBoardY = rowY - 3 * LEVEL_SCALE * buttonHeight + 0.5f * LEVEL_SCALE * buttonHeight;
    return rowY - 3 * LEVEL_SCALE * buttonHeight;
}

float SelectGameScene::addRungButtons(float rowY) {
    rungButtons.clear();
    float buttonHeight = 0;
    for (int rung = levels::RUNG_B1; rung <= levels::RUNG_B4; ++rung) {
        const float column = static_cast<float>(levels::rungIndex(rung));
        auto button = addStrengthButton(rung, (0.05f + 0.1f * column) * visibleSize.width, rowY);
        buttonHeight = button->getContentSize().height;
        rungButtons.push_back(button);
    }
    auto caption = stage::Label::createWithTTF(UserModel::getInstance()->getText(RUNG_CAPTION),
                                               look::FONT, RUNG_CAPTION_SIZE);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(RUNG_CAPTION_X * visibleSize.width,
                         rowY - 0.5f * LEVEL_SCALE * buttonHeight);
    uiLayer->addChild(caption);
    return rowY - 1.2f * LEVEL_SCALE * buttonHeight;
}

stage::RefPtr<stage::Button> SelectGameScene::addStrengthButton(int level, float x, float y) {
    auto button = shell::makeTapButton("rect_btn.png", [this, level] { onLevelButton(level); });
    button->setScale(LEVEL_SCALE);
    button->setAnchorPoint({0.5f, 1});
    button->setPosition(x, y);
    // "B1" is wider than "20".
    addButtonText(button.get(), levels::name(level),
                  levels::isRung(level) ? RUNG_TEXT_SIZE : LEVEL_TEXT_SIZE);
    uiLayer->addChild(button);
    return button;
}

void SelectGameScene::markStrength(float factor) {
    const int strength = GameOptions::getInstance()->getStrength();
    showLevelRating(strength);
    if (levels::isRung(strength))
        markLevelButton(rungButtons[static_cast<size_t>(levels::rungIndex(strength))].get(),
                        factor);
    else if (strength >= 1 && strength <= LEVEL_COUNT)
        markLevelButton(levelButtons[static_cast<size_t>(strength - 1)].get(), factor);
    else
        levelMark->setVisible(false);
}

void SelectGameScene::showLevelRating(int level) {
    const std::optional<int> rating =
        engine::approximateRating(AIRobot::getInstance()->getLevelTable(), level);
    const std::string name = levelText(level);
    levelRating->setString(rating ? name + " ≈ " + std::to_string(*rating) : name);
}

float SelectGameScene::addSideButtons(float titleY) {
    const float titleHeight = addTitle("Side", titleY);
    const float y = titleY - 1.25f * titleHeight;
    whiteButton = shell::makeTapButton("rect_btn.png", [this] { onSideButton(false); });
    blackButton = shell::makeTapButton("rect_btn.png", [this] { onSideButton(true); });
    const stage::Size size = whiteButton->getContentSize();
    float x = margin;
    for (const auto& [button, queen] : {std::pair{whiteButton, "queen_white_2.png"},
                                        std::pair{blackButton, "queen_black_2.png"}}) {
        button->setAnchorPoint({0, 1});
        button->setPosition(x, y);
        auto sprite = stage::Sprite::create(queen);
        sprite->setPosition(size.width / 2, size.height / 2);
        button->addChild(sprite);
        uiLayer->addChild(button);
        x += 1.25f * size.width;
    }
    sideMark = addMark();
    markSideButton(UserModel::getInstance()->getIsAIFirst() ? blackButton.get()
                                                            : whiteButton.get());
    return y - 1.7f * size.height;
}

float SelectGameScene::addPositionButtons(float titleY) {
    const float titleHeight = addTitle("Board Position", titleY);
    const float y = titleY - 1.25f * titleHeight;
    UserModel* user = UserModel::getInstance();
    standardButton = shell::makeTapButton("long_button.png", [this] { onStandardButton(); });
    standardButton->setScale(POSITION_SCALE);
    standardButton->setAnchorPoint({0, 1});
    standardButton->setPosition(margin, y);
    addButtonText(standardButton.get(), user->getText("Standard"), 80);
    uiLayer->addChild(standardButton);

    const stage::Size size = standardButton->getContentSize();
    setUpBoardButton = shell::makeTapButton("long_button.png", [this] { onSetUpBoardButton(); });
    setUpBoardButton->setScale(POSITION_SCALE);
    setUpBoardButton->setAnchorPoint({0, 1});
    setUpBoardButton->setPosition(margin + POSITION_SCALE * 1.1f * size.width, y);
    setUpBoardLabel = addButtonText(setUpBoardButton.get(), user->getText("Set Up Board"), 80);
    uiLayer->addChild(setUpBoardButton);

    positionMark = addMark();
    markPositionButton(standardButton.get());
    return y - POSITION_SCALE * 1.7f * size.height;
}

void SelectGameScene::addPlayAndHome(float y) {
    auto play = shell::makeTapButton("long_button.png", [this] { openGame(); });
    play->setScale(PLAY_SCALE);
    play->setAnchorPoint({0.5f, 1});
    play->setPosition(0.5f * visibleSize.width, y);
    auto text =
        addButtonText(play.get(), UserModel::getInstance()->getText("Play"), 100, {0.5f, 0.55f});
    text->enableShadow({0, 0, 0, 255}, {2, -2});
    uiLayer->addChild(play);

    auto home = shell::makeTapButton("home_btn.png", [this] { openMenu(); });
    home->setAnchorPoint({0, 0});
    home->setPosition(0.02f * visibleSize.width,
                      y - PLAY_SCALE * play->getContentSize().height + 20);
    uiLayer->addChild(home);
}

stage::RefPtr<stage::Sprite> SelectGameScene::addMark() {
    auto mark = stage::Sprite::create("single_check.png");
    mark->setAnchorPoint({0.5f, 0.5f});
    // Above every button of its group, which were all added before it.
    uiLayer->addChild(mark);
    return mark;
}

void SelectGameScene::updatePreviewBoard() {
    uiLayer->removeChildrenByName(PREVIEW_NAME);
    previewBoard.reset();

    UserModel* user = UserModel::getInstance();
    previewBoard = std::make_unique<board::BoardView>(PREVIEW_SKIN);
    previewBoard->setBlackAtBottom(user->getIsAIFirst());
    previewBoard->show(chess::Game().position());
    stage::Sprite* sprite = previewBoard->picture();
    sprite->setAnchorPoint({1, 1});
    sprite->setPosition(0.99f * visibleSize.width, previewBoardY);
    sprite->setScale(PREVIEW_SCALE);
    previewBoard->setShownScale(PREVIEW_SCALE);
    uiLayer->addChild(stage::RefPtr<stage::Node>(sprite), 0, PREVIEW_NAME);

    if (!user->hasCustomStart()) {
        markPositionButton(standardButton.get());
        setUpBoardLabel->setString(user->getText("Set Up Board"));
    } else {
        // The editor's placement, even one that is not yet a legal position.
        if (const auto setup = chess::readFenLeniently(user->getCustomFen()))
            previewBoard->showPlacement(setup->board);
        setUpBoardLabel->setString(user->getText("Customized"));
    }
    shell::fitInButton(*setUpBoardLabel, *setUpBoardButton,
                       MARK_SHARE / 2 * setUpBoardButton->getContentSize().height);
    addPreviewCover();
}

void SelectGameScene::addPreviewCover() {
    stage::Sprite* sprite = previewBoard->picture();
    const float width = PREVIEW_SCALE * sprite->getContentSize().width;
    const float height = PREVIEW_SCALE * sprite->getContentSize().height;
    auto cover = shell::makeTapButton("grid_clear_btn.png", [this] { onSetUpBoardButton(); });
    cover->setPressedActionEnabled(false);
    cover->setAnchorPoint({0.5f, 0.5f});
    cover->setScale(width / cover->getContentSize().width);
    cover->setPosition(0.99f * visibleSize.width - width / 2, previewBoardY - height / 2);
    cover->setSwallowTouches(true);
    uiLayer->addChild(cover, PREVIEW_COVER_Z, PREVIEW_NAME);
}

void SelectGameScene::onTimeButton(size_t index) {
    GameOptions* options = GameOptions::getInstance();
    options->setGameLevel(timeButtonLevels()[index]);
    resetClockForTimeControl();
    markTimeButton(timeButtons[index].get());
}

void SelectGameScene::onLevelButton(int level) {
    GameOptions::getInstance()->setStrength(level);
    markStrength(LEVEL_SCALE);
}

void SelectGameScene::onSideButton(bool aiFirst) {
    UserModel::getInstance()->setIsAIFirst(aiFirst);
    markSideButton(aiFirst ? blackButton.get() : whiteButton.get());
    updatePreviewBoard();
}

void SelectGameScene::onStandardButton() {
    markPositionButton(standardButton.get());
    UserModel::getInstance()->setCustomFen("");
    updatePreviewBoard();
}

void SelectGameScene::onSetUpBoardButton() {
    markPositionButton(setUpBoardButton.get());
    openPositionEditor();
}

// Each mark on its button's corner, clear of the button's text.
void SelectGameScene::markTimeButton(const stage::Button* button) {
    placeMark(*timeMark, *button, visibleSize.width);
}

void SelectGameScene::markLevelButton(const stage::Button* button, float) {
    placeMark(*levelMark, *button, visibleSize.width);
}

void SelectGameScene::markSideButton(const stage::Button* button) {
    placeMark(*sideMark, *button, visibleSize.width);
}

void SelectGameScene::markPositionButton(const stage::Button* button) {
    placeMark(*positionMark, *button, visibleSize.width);
}

void SelectGameScene::openGame() {
    // The game's creation starts an engine search or resumes a game: only once.
    if (leaving) return;
    auto game = GameScene::createScene();
    if (!game) return;
    leaving = true;
    stage::Director::getInstance()->replaceScene(game);
}

void SelectGameScene::openMenu() {
    if (leaving) return;
    leaving = true;
    stage::Director::getInstance()->replaceScene(MenuScene::createScene());
}

void SelectGameScene::openPositionEditor() {
    // The editor leaves its FEN in the user model; onEnter rebuilds the preview on return.
    if (leaving) return;
    if (auto editor = BoardPositionScene::createScene())
        stage::Director::getInstance()->pushScene(editor);
}
