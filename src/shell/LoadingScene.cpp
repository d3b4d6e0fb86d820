#include "shell/LoadingScene.h"

#include "engine/AIRobot.h"
#include "look/Look.h"
#include "puzzle/PuzzleRenumbering.h"
#include "puzzledb/SQLiteHelper.h"
#include "review/NamedFile.h"
#include "shell/MenuScene.h"
#include "shell/ScreenScene.h"
#include "stage/Actions.h"
#include "stage/AudioEngine.h"
#include "stage/Director.h"
#include "stage/Sequence.h"
#include "stage/Sprite.h"
#include "stage/TextureCache.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {

constexpr float LABEL_SIZE = 120;
constexpr float DOT_INTERVAL = 0.2f;
constexpr float TABLET_RATIO = 1.7777778f;

std::vector<std::string> buildImageList() {
    std::vector<std::string> names = {
        "check_box.png",
        "input_bar.png",
        "replay_btn.png",
        "chess_name.png",
        "left_wood_btn.png",
        "right_wood_btn.png",
        "chess_splash.png",
        "long_button.png",
        "select_btn.png",
        "circle_btn.png",
        "mode_frame.png",
        "select_tap.png",
        "current_mark.png",
        "mode_frame_big.png",
        "setting_icon.png",
        "demo_full_board.jpg",
        "next_btn.png",
        "single_check.png",
        "demo_puzzle_board.jpg",
        "next_track_btn.png",
        "sound_off.png",
        "demo_puzzle_board.png",
        "ok_btn.png",
        "sound_on.png",
        "empty_btn.png",
        "ok_btn_unselect.png",
        "star_btn.png",
        "exit_btn.png",
        "ok_circle_btn.png",
        "uk_circle.png",
        "friend.png",
        "ok_rect_btn.png",
        "uncheck_box.png",
        "grid_clear_btn.png",
        "previous_track_btn.png",
        "undo_btn.png",
        "hint_btn.png",
        "quit_btn.png",
        "vn_circle.png",
        "home_btn.png",
        "rect_btn.png",
        "win_star.png",
        "bishop_black_2.png",
        "bishop_white_2.png",
        "board_2.png",
        "king_black_2.png",
        "king_white_2.png",
        "knight_black_2.png",
        "knight_white_2.png",
        "pawn_black_2.png",
        "pawn_white_2.png",
        "queen_black_2.png",
        "queen_white_2.png",
        "rook_black_2.png",
        "rook_white_2.png",
    };
    for (int frame = 0; frame < 10; ++frame)
        names.push_back("king_fx_5_" + std::to_string(frame) + ".png");
    return names;
}

} // namespace

const std::vector<std::string>& LoadingScene::preloadImages() {
    static const std::vector<std::string> names = buildImageList();
    return names;
}

const std::vector<std::string>& LoadingScene::preloadSounds() {
    static const std::vector<std::string> names = {"alert_sound.mp3", "game_win.mp3",
                                                   "single_move.mp3", "capture_piece.mp3",
                                                   "right.mp3",       "start_sound.mp3"};
    return names;
}

bool LoadingScene::isTabletSize(stage::Size visible) {
    return visible.width > 0 && visible.height / visible.width < TABLET_RATIO;
}

stage::RefPtr<stage::Scene> LoadingScene::createScene() {
    return shell::sceneHolding(create());
}

stage::RefPtr<stage::Scene> LoadingScene::createScene(const std::string& openFile) {
    auto layer = create();
    if (layer) layer->openFile_ = openFile;
    return shell::sceneHolding(layer);
}

stage::RefPtr<LoadingScene> LoadingScene::create() {
    auto layer = stage::makeRef<LoadingScene>();
    return layer->init() ? layer : nullptr;
}

bool LoadingScene::init() {
    if (!initWithColor(stage::Color4B::BLACK)) return false;
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    UserModel::getInstance()->setIsTablet(isTabletSize(visibleSize));
    // The texts first: this screen's own word is in the player's language.
    SQLiteHelper::getInstance()->getLanguageData();
    // A new puzzle database may number its puzzles anew: the solved marks follow their puzzles.
    if (followPuzzleNumbering(*UserModel::getInstance(), *SQLiteHelper::getInstance()))
        UserModel::getInstance()->commitSetting();
    word = UserModel::getInstance()->getText("Loading");
    // No engine runs yet: the game starts one when a game against the computer opens.
    AIRobot::getInstance()->initWithGameController();
    scheduleUpdate();
    // The loads first: this screen's own pictures come out of them as they are decoded.
    loadImages();
    loadLayer();
    return true;
}

void LoadingScene::loadLayer() {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    addChild(look::makeBackground());
    container = stage::Layer::create();
    addChild(container);

    const float top =
        std::min(stage::Director::getInstance()->getSafeAreaRect().getMaxY(), H * 0.98f);
    auto name = stage::Sprite::create("chess_name.png");
    name->setAnchorPoint({0.5f, 1});
    name->setPosition(W / 2, top);
    container->addChild(name);

    auto splash = stage::Sprite::create("chess_splash.png");
    splash->setAnchorPoint({0.5f, 1});
    splash->setPosition(W / 2, top - 2 * name->getContentSize().height);
    container->addChild(splash);

    loadingLabel = stage::Label::createWithTTF(word, look::FONT, LABEL_SIZE);
    loadingLabel->setAlignment(stage::TextHAlignment::LEFT);
    loadingLabel->setAnchorPoint({0, 1});
    // The word stays centred; the dots grow to its right.
    loadingLabel->setPosition(W / 2 - loadingLabel->getContentSize().width / 2,
                              splash->getPositionY() - 1.1f * splash->getContentSize().height);
    container->addChild(loadingLabel);

    dotCounter = 0;
    loadingLabel->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::DelayTime::create(DOT_INTERVAL), stage::CallFunc::create([this] { addDots(); }))));

    if (UserModel::getInstance()->getIsTablet()) {
        container->setAnchorPoint({0.5f, 1});
        container->setScale(H / look::DESIGN_HEIGHT);
    }
}

void LoadingScene::relayout() {
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    removeAllChildren();
    loadLayer();
}

void LoadingScene::addDots() {
    ++dotCounter;
    loadingLabel->setString(word + std::string(dotCounter % 4, '.'));
}

void LoadingScene::loadImages() {
    imageList = preloadImages();
    imageCount = static_cast<int>(imageList.size());
    loadedCount = 0;
    if (imageCount == 0) {
        loadSounds();
        return;
    }
    // All at once: the cache decodes them on several threads and hands over every finished one
    // each frame, so the wait is the decoding, not a frame per image. This screen's pictures go
    // first, then the menu's, which is all the menu waits for.
    std::vector<std::string> first = {"chess_name.png", "chess_splash.png"};
    for (const std::string& shown : MenuScene::images())
        if (std::find(first.begin(), first.end(), shown) == first.end()) first.push_back(shown);
    std::vector<int> order;
    loaded.assign(imageList.size(), false);
    menuImagesLeft = 0;
    for (const std::string& image : first) {
        auto it = std::find(imageList.begin(), imageList.end(), image);
        if (it == imageList.end()) continue;
        order.push_back(int(it - imageList.begin()));
        const auto& menu = MenuScene::images();
        menuImagesLeft += std::find(menu.begin(), menu.end(), image) != menu.end();
    }
    for (int index = 0; index < imageCount; ++index)
        if (std::find(order.begin(), order.end(), index) == order.end()) order.push_back(index);
    for (int index : order)
        startImageLoad(index);
}

void LoadingScene::startImageLoad(int index) {
    // The completion holds the layer, so a screen left early is never called back dangling.
    stage::RefPtr<LoadingScene> self(this);
    stage::TextureCache::getInstance()->addImageAsync(
        imageList[index], [self, index](stage::Texture2D* texture) {
            self->imageLoadedConcurrently(texture, index);
        });
}

void LoadingScene::imageLoadedConcurrently(stage::Texture2D*, int index) {
    const auto at = static_cast<std::size_t>(index);
    if (at < loaded.size() && !loaded[at]) {
        loaded[at] = true;
        const auto& menu = MenuScene::images();
        if (std::find(menu.begin(), menu.end(), imageList[at]) != menu.end()) --menuImagesLeft;
    }
    if (++loadedCount == imageCount) loadSounds();
}

void LoadingScene::loadSounds() {
    if (soundsLoaded) return;
    auto* audio = stage::AudioEngine::getInstance();
    for (const auto& sound : preloadSounds())
        audio->preloadEffect(sound);
    soundsLoaded = true;
}

void LoadingScene::update(float) {
    // The rest of the pictures and the sounds keep coming while the menu is up.
    if (!menuImagesLoaded()) return;
    unscheduleUpdate();
    if (!openFile_.empty()) {
        review::showNamedFile(openFile_);
        return;
    }
    stage::Director::getInstance()->replaceScene(MenuScene::createScene());
}
