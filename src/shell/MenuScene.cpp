#include "shell/MenuScene.h"

#include "engine/AIRobot.h"
#include "game/ClockSetup.h"
#include "game/GameScene.h"
#include "game/ResumeRecord.h"
#include "game/SelectGameScene.h"
#include "host/PluginHelper.h"
#include "look/Look.h"
#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "puzzle/PuzzleSelectScene.h"
#include "review/SavedGamesScene.h"
#include "shell/BackKey.h"
#include "shell/ConfirmPopUp.h"
#include "shell/CreditScene.h"
#include "shell/DailyPuzzleButton.h"
#include "shell/FitText.h"
#include "shell/SaveProblemNotice.h"
#include "shell/ScreenScene.h"
#include "shell/SettingScene.h"
#include "stage/Application.h"
#include "stage/Director.h"
#include "stage/Label.h"
#include "stage/Sprite.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {

// The app's page in a store, set by the build; empty when there is none.
constexpr const char* STORE_URL = CHESS_STORE_URL;

constexpr const char* MODE_FRAME = "mode_frame_big.png";
constexpr float CAPTION_SIZE = 93;
constexpr float CAPTION_Y = 72;
constexpr float SMALL_BUTTON = 200;
constexpr float SAVED_GAMES_GAP = 60;
constexpr float SAVED_GAMES_SCALE = 0.8f;
constexpr float SAVED_GAMES_TITLE = 56;
// Saved Games and the daily puzzle side by side.
constexpr float SAVED_GAMES_X = 0.3f;
constexpr float BADGE_SIZE = 64;
constexpr float BADGE_PAD = 24;

} // namespace

stage::RefPtr<stage::Scene> MenuScene::createScene() {
    return shell::sceneHolding(create());
}

stage::RefPtr<MenuScene> MenuScene::create() {
    auto layer = stage::makeRef<MenuScene>();
    return layer->init() ? layer : nullptr;
}

const std::vector<std::string>& MenuScene::images() {
    static const std::vector<std::string> names = {
        "chess_name.png",        MODE_FRAME,         "demo_full_board.jpg", "friend.png",
        "demo_puzzle_board.jpg", "setting_icon.png", "circle_btn.png",      "win_star.png",
        "quit_btn.png",          "long_button.png"};
    return names;
}

bool MenuScene::init() {
    if (!initWithColor(stage::Color4B::BLACK)) return false;
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    UserModel::getInstance()->applySetting();
    loadLayer();
    showSaveProblemIfAny(this);
    shell::onBackKey(*this, [this] { onBackKey(); });
    return true;
}

void MenuScene::onBackKey() {
    UserModel* user = UserModel::getInstance();
    auto confirm = ConfirmPopUp::create();
    addChild(confirm);
    confirm->setPopUpDelegate(this);
    confirm->setYesType(CONFIRM_QUIT);
    confirm->addInfo(user->getText("Quit?"), user->getText("Close the game now?"), false);
    confirm->appear();
}

void MenuScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    if (button == BTN_QUIT) onQuit();
}

void MenuScene::loadLayer() {
    const float H = visibleSize.height;
    addChild(look::makeBackground());
    container = stage::Layer::create();
    addChild(container);

    const float top =
        std::min(stage::Director::getInstance()->getSafeAreaRect().getMaxY(), H * 0.98f);
    const float h = addTitle(top);
    const float smallTop = addModeButtons(top - 3 * h) - 200;
    addSmallButtons(smallTop);
    addSavedGamesButton(smallTop - SMALL_BUTTON - SAVED_GAMES_GAP);

    if (UserModel::getInstance()->getIsTablet()) {
        container->setAnchorPoint({0.5f, 1});
        container->setScale(H / look::DESIGN_HEIGHT);
    }
}

float MenuScene::addTitle(float top) {
    const float W = visibleSize.width;
    // Only its height is used, for the spacing; the title picture is shown instead.
    auto spacer = stage::Label::createWithTTF("Zoduz Ovar & Iruzav", look::FONT, 120);
    spacer->enableBold();
    spacer->setAnchorPoint({0.5f, 1});
    spacer->setPosition(W / 2, top);
    spacer->setVisible(false);
    container->addChild(spacer);

    auto name = stage::Sprite::create("chess_name.png");
    name->setAnchorPoint({0.5f, 1});
    name->setPosition(W / 2, top);
    container->addChild(name);
    return spacer->getContentSize().height;
}

float MenuScene::addModeButtons(float rowY) {
    const float W = visibleSize.width;
    UserModel* user = UserModel::getInstance();
    auto computer = addModeButton("Play Computer", {1, 1}, {W * 0.48f, rowY}, onComputer);
    auto board = addPicture(computer, "demo_full_board.jpg", {0.5f, 0}, CAPTION_Y);
    if (resume::isLive(user->getGameStr(), user->getGameStartFen())) addWaitingBadge(*board);
    auto friends = addModeButton("Two Players", {0, 1}, {W * 0.52f, rowY}, onTwoPlayers);
    auto picture = addPicture(friends, "demo_full_board.jpg", {0.5f, 0}, CAPTION_Y);
    auto friendIcon = stage::Sprite::create("friend.png");
    friendIcon->setScale(0.7f);
    friendIcon->setPosition(picture->getContentSize().width / 2,
                            picture->getContentSize().height / 2);
    picture->addChild(friendIcon);
    if (resume::isLive(user->getTwoPlayerStr(), user->getTwoPlayerStartFen()))
        addWaitingBadge(*picture);

    const float lowerY = rowY - computer->getContentSize().height - visibleSize.height * 0.04f;
    auto puzzles = addModeButton("Puzzles", {1, 1}, {W * 0.48f, lowerY}, onPuzzles);
    addPicture(puzzles, "demo_puzzle_board.jpg", {0.5f, 0}, CAPTION_Y);
    auto settings = addModeButton("Settings", {0, 1}, {W * 0.51f, lowerY}, onSettings);
    addPicture(settings, "setting_icon.png", {0.5f, 1}, 450);
    return lowerY - puzzles->getContentSize().height;
}

stage::RefPtr<stage::Button> MenuScene::addModeButton(const std::string& key, stage::Vec2 anchor,
                                                      stage::Vec2 position, void (*action)()) {
    auto button = stage::Button::create(MODE_FRAME);
    button->setScale(1);
    button->setPressedActionEnabled(true);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    addCaption(button, key);
    whenTapped(button, action);
    container->addChild(button);
    return button;
}

void MenuScene::addCaption(stage::Button* button, const std::string& key) {
    auto caption = stage::Label::createWithTTF(UserModel::getInstance()->getText(key), look::FONT,
                                               CAPTION_SIZE, {}, stage::TextHAlignment::CENTER);
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(button->getContentSize().width / 2, CAPTION_Y);
    caption->enableShadow(stage::Color4B::BLACK, {2, -2});
    caption->setName("CAPTION");
    // A long translation ("Hai người chơi") shrinks to keep clear of the frame.
    shell::fitInButton(*caption, *button);
    button->addChild(caption);
}

stage::Sprite* MenuScene::addPicture(stage::Button* button, const std::string& image,
                                     stage::Vec2 anchor, float aboveCaption) {
    auto picture = stage::Sprite::create(image);
    picture->setAnchorPoint(anchor);
    picture->setPosition(button->getContentSize().width / 2, CAPTION_Y + aboveCaption);
    picture->setName("PICTURE");
    button->addChild(picture);
    return picture;
}

// Across the top of a mode's picture: a game of that mode waits to be resumed.
void MenuScene::addWaitingBadge(stage::Sprite& picture) {
    auto label = stage::Label::createWithTTF(UserModel::getInstance()->getText("Game in progress"),
                                             look::FONT, BADGE_SIZE);
    label->setTextColor({255, 214, 110, 255});
    label->enableBold();
    stage::Node* button = picture.getParent();
    if (!button) return;
    // The frame's width, a little inside its border: room for the Vietnamese at full size.
    const float width = button->getContentSize().width - 2 * BADGE_PAD;
    shell::fitToWidth(*label, width - 2 * BADGE_PAD);
    const stage::Size text = label->getBoundingBox().size;
    auto plate = stage::LayerColor::create({24, 12, 4, 230}, width, text.height + BADGE_PAD);
    plate->setName("GAME_WAITING");
    const stage::Rect room = picture.getBoundingBox();
    plate->setPosition(BADGE_PAD, room.getMaxY() - plate->getContentSize().height);
    label->setPosition(width / 2, plate->getContentSize().height / 2);
    plate->addChild(label);
    button->addChild(plate);
}

void MenuScene::addSmallButtons(float y) {
    const float W = visibleSize.width;
    auto info = stage::Button::create("circle_btn.png");
    info->setPressedActionEnabled(true);
    info->setAnchorPoint({0.5f, 1});
    info->setPosition(W / 2, y);
    auto letter =
        stage::Label::createWithTTF("i", look::FONT, 160, {}, stage::TextHAlignment::CENTER);
    letter->enableBold();
    letter->enableShadow(stage::Color4B::BLACK, {2, -2});
    letter->setTextColor({138, 151, 111, 255});
    letter->setPosition(info->getContentSize().width / 2, info->getContentSize().height / 2);
    info->addChild(letter);
    whenTapped(info, onInfo);
    container->addChild(info);

    const float infoWidth = info->getContentSize().width;
    // Without a store page to open (the desktop's case) there is nothing to rate: info and
    // quit stand as a pair in the middle instead.
    const bool rating = *STORE_URL != '\0';
    if (rating) {
        auto rate = stage::Button::create("circle_btn.png");
        rate->setPressedActionEnabled(true);
        rate->setAnchorPoint({1, 1});
        rate->setPosition(W / 2 - infoWidth, y);
        auto star = stage::Sprite::create("win_star.png");
        star->setPosition(rate->getContentSize().width / 2, rate->getContentSize().height / 2);
        rate->addChild(star);
        whenTapped(rate, onRate);
        container->addChild(rate);
    } else {
        info->setPositionX(W / 2 - infoWidth);
    }

    auto quit = stage::Button::create("quit_btn.png");
    quit->setPressedActionEnabled(true);
    quit->setAnchorPoint({0, 1});
    quit->setPosition(rating ? W / 2 + infoWidth : W / 2 + infoWidth / 2, y);
    // As the back key does: a slip of the finger beside "i" must not close the game.
    quit->addTouchEventListener([this](stage::Widget*, stage::TouchEventType type) {
        if (type != stage::TouchEventType::ENDED && type != stage::TouchEventType::CANCELED) return;
        if (stage::Director::getInstance()->isSceneChangePending()) return;
        onBackKey();
    });
    container->addChild(quit);
}

void MenuScene::addSavedGamesButton(float y) {
    auto games = stage::Button::create("long_button.png");
    games->setPressedActionEnabled(true);
    games->setScale(SAVED_GAMES_SCALE);
    games->setAnchorPoint({0.5f, 1});
    games->setPosition(visibleSize.width * SAVED_GAMES_X, y);
    games->setTitleText(UserModel::getInstance()->getText("Saved Games"));
    games->setTitleFontName(look::FONT);
    games->setTitleFontSize(SAVED_GAMES_TITLE / SAVED_GAMES_SCALE);
    games->setTitleAlignment(stage::TextHAlignment::CENTER);
    games->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    shell::fitInButton(*games->getTitleLabel(), *games);
    whenTapped(games, onSavedGames);
    container->addChild(games);
    auto daily = shell::makeDailyPuzzleButton(SAVED_GAMES_SCALE, SAVED_GAMES_TITLE);
    daily->setAnchorPoint({0.5f, 1});
    daily->setPosition(visibleSize.width * (1 - SAVED_GAMES_X), y);
    container->addChild(daily);
}

void MenuScene::whenTapped(stage::Button* button, void (*action)()) {
    button->addTouchEventListener([action](stage::Widget*, stage::TouchEventType type) {
        if (type != stage::TouchEventType::ENDED && type != stage::TouchEventType::CANCELED) return;
        // A second tap before the first scene change takes effect would stack a second screen.
        if (stage::Director::getInstance()->isSceneChangePending()) return;
        action();
    });
}

void MenuScene::onComputer() {
    PluginHelper::getInstance()->logFireBaseEvent("computer_game");
    UserModel* user = UserModel::getInstance();
    user->setGameMode(MODE_VS_COMPUTER);
    auto* director = stage::Director::getInstance();
    if (!resume::isLive(user->getGameStr(), user->getGameStartFen())) {
        // A stored game that is already over (or unreadable) is not offered for resume.
        if (!user->getGameStr().empty() || !user->getGameStartFen().empty()) {
            user->setGameStr("");
            user->setGameStartFen("");
            user->commitSetting();
        }
        director->replaceScene(SelectGameScene::createScene());
        return;
    }
    // A game in progress: its stored clock and level come back before the game screen resumes it.
    user->loadSetting();
    // The stored game says which side the computer had; the setting may have changed since, and
    // the game would then be thrown away as a game of the other side.
    const char side = user->getGameStr()[0];
    if (side == '0' || side == '1') user->setIsAIFirst(side == '1');
    resetClockForTimeControl();
    director->replaceScene(GameScene::createScene());
}

void MenuScene::onTwoPlayers() {
    PluginHelper::getInstance()->logFireBaseEvent("human_game");
    UserModel* user = UserModel::getInstance();
    // The players' clock, with the times of their game in progress, if there is one.
    if (!resume::isLive(user->getTwoPlayerStr(), user->getTwoPlayerStartFen()))
        user->setTwoPlayerTimes(0, 0);
    resetClockForTwoPlayers();
    user->setGameMode(MODE_TWO_PLAYERS);
    stage::Director::getInstance()->replaceScene(GameScene::createScene());
}

void MenuScene::onPuzzles() {
    ChessClock::getInstance()->resetWithFixedTime();
    UserModel::getInstance()->setGameMode(MODE_PUZZLE);
    stage::Director::getInstance()->replaceScene(PuzzleSelectScene::createScene());
}

void MenuScene::onSettings() {
    stage::Director::getInstance()->replaceScene(SettingScene::createScene());
}

void MenuScene::onSavedGames() {
    stage::Director::getInstance()->replaceScene(SavedGamesScene::createScene());
}

void MenuScene::onInfo() {
    stage::Director::getInstance()->pushScene(CreditScene::createScene());
}

void MenuScene::onRate() {
    stage::Application::getInstance()->openURL(STORE_URL);
}

void MenuScene::onQuit() {
    stage::Director::getInstance()->end();
}
