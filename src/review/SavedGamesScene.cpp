#include "review/SavedGamesScene.h"

#include "game/PgnArchive.h"
#include "look/Look.h"
#include "review/ReviewScene.h"
#include "shell/BackKey.h"
#include "shell/FitText.h"
#include "shell/MenuScene.h"
#include "shell/ScreenScene.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "stage/FileWriter.h"
#include "stage/Label.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
constexpr float MARGIN = 40;
constexpr float GAP = 24;
constexpr float ROW_HEIGHT = 210;
constexpr float TITLE_SIZE = 80;
constexpr float NAME_SIZE = 56;
constexpr float DETAIL_SIZE = 46;
constexpr float PAGE_ROW = 150;
constexpr stage::Color4B DETAIL{220, 195, 160, 255};
constexpr stage::Color4B REVIEWED{140, 220, 120, 255};

// The line that says who played: the mode in the interface language for the game's own files.
std::string playersText(const review::SavedGame& game, const std::string& event) {
    UserModel* user = UserModel::getInstance();
    if (event == "Two-player game") return user->getText("Two Players");
    if (event == "Game against the computer") {
        const std::string engine = game.white == "Player" ? game.black : game.white;
        return user->getText("Play Computer") + " · " + engine;
    }
    if (game.white == "?" && game.black == "?") return event.empty() ? "?" : event;
    return game.white + " – " + game.black;
}

// No more of a name than a row can show in a readable size: the rest gives way to "…".
constexpr std::size_t SHOWN_CHARACTERS = 48;

std::string shortened(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (++characters > SHOWN_CHARACTERS) return text.substr(0, i) + "…";
    }
    return text;
}

// Marks an interface text whose translation is looked up later.
constexpr const char* textKey(const char* key) {
    return key;
}

// What the row says of a file that shows no game.
const char* problemKey(review::SavedGame::Problem problem) {
    switch (problem) {
    case review::SavedGame::Problem::TooBig:
        return textKey("This game is too big to open.");
    case review::SavedGame::Problem::LongTags:
        return textKey("This game's details are too long to show.");
    case review::SavedGame::Problem::LongGame:
        return textKey("This game is too long to show.");
    case review::SavedGame::Problem::Variant:
        return textKey("This game is of a chess variant the game does not play.");
    case review::SavedGame::Problem::Unreadable:
    case review::SavedGame::Problem::None:
        break;
    }
    return textKey("This game cannot be read.");
}
} // namespace

stage::RefPtr<stage::Scene> SavedGamesScene::createScene() {
    return shell::sceneHolding(create());
}

stage::RefPtr<SavedGamesScene> SavedGamesScene::create() {
    auto layer = stage::makeRef<SavedGamesScene>();
    return layer->init() ? layer : nullptr;
}

bool SavedGamesScene::init() {
    if (!stage::Layer::init()) return false;
    visibleSize_ = stage::Director::getInstance()->getVisibleSize();
    // The game just played may still be on its way to disk.
    stage::FileWriter::getInstance()->flush();
    files_ = review::savedGameFiles(PgnArchive::folder());
    build();
    shell::onBackKey(*this, [this] { onBack(); });
    return true;
}

void SavedGamesScene::onEnter() {
    stage::Layer::onEnter();
    leaving_ = false;
    if (entered_ && rows_) showPage(page_);
    entered_ = true;
}

void SavedGamesScene::relayout() {
    visibleSize_ = stage::Director::getInstance()->getVisibleSize();
    build();
}

void SavedGamesScene::build() {
    removeAllChildren();
    const float W = visibleSize_.width;
    const float H = visibleSize_.height;
    UserModel* user = UserModel::getInstance();
    addChild(look::makeBackground());
    const stage::Rect safe = stage::Director::getInstance()->getSafeAreaRect();
    const float top = std::min(safe.getMaxY(), 0.98f * H);
    auto back = shell::makeTapButton("back_btn.png", [this] { onBack(); });
    back->setScale(0.8f);
    back->setAnchorPoint({0, 1});
    back->setPosition(MARGIN, top);
    addChild(back);
    auto title = stage::Label::createWithTTF(user->getText("Saved Games"), look::FONT, TITLE_SIZE);
    title->enableBold();
    title->enableShadow(stage::Color4B::BLACK, {2, -2});
    title->setTextColor(look::TEXT);
    title->setPosition(W / 2, top - 80);
    addChild(title);
    rowsTop_ = top - 200 - GAP;
    rowsBottom_ = safe.getMinY() + GAP + PAGE_ROW + GAP;
    rows_ = stage::Layer::create();
    addChild(rows_);
    if (files_.empty()) {
        auto none =
            stage::Label::createWithTTF(user->getText("No saved games yet."), look::FONT, 64,
                                        {W - 2 * MARGIN, 0}, stage::TextHAlignment::CENTER);
        none->setTextColor(look::TEXT);
        none->setPosition(W / 2, H / 2);
        addChild(none);
        return;
    }
    showPage(std::min(page_, pageCount() - 1));
}

std::size_t SavedGamesScene::rowsPerPage() const {
    const float room = rowsTop_ - rowsBottom_;
    return static_cast<std::size_t>(std::clamp(room / (ROW_HEIGHT + GAP), 1.0f, 10.0f));
}

std::size_t SavedGamesScene::pageCount() const {
    return std::max<std::size_t>(1, (files_.size() + rowsPerPage() - 1) / rowsPerPage());
}

void SavedGamesScene::showPage(std::size_t page) {
    if (files_.empty() || !rows_) return;
    page_ = std::min(page, pageCount() - 1);
    rows_->removeAllChildren();
    const float W = visibleSize_.width;
    const std::size_t perPage = rowsPerPage();
    float y = rowsTop_;
    for (std::size_t i = page_ * perPage; i < files_.size() && i < (page_ + 1) * perPage; ++i) {
        addRow(review::describeSavedGame(files_[i]), y, W - 2 * MARGIN, ROW_HEIGHT);
        y -= ROW_HEIGHT + GAP;
    }
    if (pageCount() < 2) return;
    const float pageY = rowsBottom_ - GAP - PAGE_ROW / 2;
    auto previous = shell::makeTapButton("left_wood_btn.png", [this] {
        if (page_ > 0) showPage(page_ - 1);
    });
    previous->setPosition(W * 0.25f, pageY);
    previous->setVisible(page_ > 0);
    rows_->addChild(previous);
    auto next = shell::makeTapButton("right_wood_btn.png", [this] { showPage(page_ + 1); });
    next->setPosition(W * 0.75f, pageY);
    next->setVisible(page_ + 1 < pageCount());
    rows_->addChild(next);
    auto count = stage::Label::createWithTTF(
        std::to_string(page_ + 1) + " / " + std::to_string(pageCount()), look::FONT, NAME_SIZE);
    count->setTextColor(look::TEXT);
    count->setPosition(W / 2, pageY);
    rows_->addChild(count);
}

void SavedGamesScene::addRow(const review::SavedGame& game, float top, float width, float height) {
    UserModel* user = UserModel::getInstance();
    auto plate = stage::LayerColor::create({24, 12, 4, 200}, width, height);
    plate->setPosition(MARGIN, top - height);
    rows_->addChild(plate);
    const std::string path = game.path;
    auto tap = shell::makeTapButton("empty_btn.png", [this, path] { openGame(path); });
    const stage::Size image = tap->getContentSize();
    tap->setScale(width / image.width, height / image.height);
    tap->setAnchorPoint({0, 0});
    tap->setPosition(0, 0);
    plate->addChild(tap);
    std::string name = user->getText(problemKey(game.problem));
    std::string detail = path.substr(path.find_last_of('/') + 1);
    if (game.readable()) {
        name = shortened(playersText(game, game.event));
        detail = game.date + "   " + game.result + "   " + std::to_string(game.moves) + " " +
                 user->getText("moves");
    }
    auto first = stage::Label::createWithTTF(name, look::FONT, NAME_SIZE);
    shell::fitToWidth(*first, width - 2 * MARGIN);
    first->enableBold();
    first->setTextColor(look::TEXT);
    first->setAnchorPoint({0, 1});
    first->setPosition(MARGIN, height - 30);
    plate->addChild(first);
    auto second = stage::Label::createWithTTF(detail, look::FONT, DETAIL_SIZE);
    shell::fitToWidth(*second, width - 2 * MARGIN - (game.reviewed ? width / 4 : 0));
    second->setTextColor(DETAIL);
    second->setAnchorPoint({0, 0});
    second->setPosition(MARGIN, 30);
    plate->addChild(second);
    if (game.reviewed) {
        auto mark = stage::Label::createWithTTF(user->getText("Reviewed"), look::FONT, DETAIL_SIZE);
        mark->setTextColor(REVIEWED);
        mark->setAnchorPoint({1, 0});
        mark->setPosition(width - MARGIN, 30);
        plate->addChild(mark);
    }
}

void SavedGamesScene::openGame(const std::string& path) {
    if (leaving_ || stage::Director::getInstance()->isSceneChangePending()) return;
    auto review = ReviewScene::createScene({path, ""});
    if (!review) return;
    leaving_ = true;
    stage::Director::getInstance()->pushScene(review);
}

void SavedGamesScene::onBack() {
    if (leaving_) return;
    auto menu = MenuScene::createScene();
    if (!menu) return;
    leaving_ = true;
    stage::Director::getInstance()->replaceScene(menu);
}
