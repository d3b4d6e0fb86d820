#include "review/SavedGamesScene.h"

#include "analysisboard/AnalysisScene.h"

#include "analysis/GameFiles.h"
#include "analysis/ReviewFile.h"
#include "engine/LevelNames.h"
#include "game/PgnArchive.h"
#include "look/Look.h"
#include "review/NamedFile.h"
#include "review/PastedGames.h"
#include "review/ReviewScene.h"
#include "shell/BackKey.h"
#include "shell/ConfirmPopUp.h"
#include "shell/FitText.h"
#include "shell/MenuScene.h"
#include "shell/ScreenScene.h"
#include "shell/TapButton.h"
#include "shell/Toast.h"
#include "stage/Clipboard.h"
#include "stage/Director.h"
#include "stage/FileWriter.h"
#include "stage/Label.h"
#include "user/LevelText.h"
#include "user/UserModel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

namespace {
constexpr float MARGIN = 40;
constexpr float GAP = 24;
// A row holds the players' line and two lines of details at full size.
constexpr float ROW_HEIGHT = 280;
constexpr float TITLE_SIZE = 80;
constexpr float NAME_SIZE = 56;
constexpr float DETAIL_SIZE = 50;
constexpr float BUTTON_TEXT_SIZE = 56;
constexpr float PAGE_ROW = look::MIN_TARGET;
constexpr float BUTTON_ROW = look::MIN_TARGET;
constexpr float ROW_BUTTON = look::MIN_TARGET;
constexpr float BACK_SIZE = look::MIN_TARGET;
// A touch that travels further than this is a swipe, not a tap.
constexpr float TAP_TRAVEL = 40;
constexpr float SWIPE_TRAVEL = 200;
constexpr stage::Color4B RUNNING{255, 214, 110, 255};
constexpr stage::Color4B DETAIL{220, 195, 160, 255};
constexpr stage::Color4B REVIEWED{140, 220, 120, 255};

// The line that says who played: the mode in the interface language for the game's own files.
std::string playersText(const review::SavedGame& game, const std::string& event) {
    UserModel* user = UserModel::getInstance();
    if (event == "Two-player game") return user->getText("Two Players");
    if (event == "Game against the computer") {
        std::string engine = game.white == "Player" ? game.black : game.white;
        if (const std::optional<int> level = levels::fromEngineTagName(engine))
            engine = "Stockfish (" + levelText(*level) + ")";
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

std::string fileName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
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

stage::RefPtr<stage::Scene> SavedGamesScene::createSceneForFile(const std::string& path,
                                                                bool openAlone) {
    auto layer = stage::makeRef<SavedGamesScene>();
    layer->fileMode_ = true;
    layer->file_ = path;
    layer->openAlone_ = openAlone;
    return shell::sceneHolding(layer->init() ? layer : nullptr);
}

bool SavedGamesScene::init() {
    if (!stage::Layer::init()) return false;
    visibleSize_ = stage::Director::getInstance()->getVisibleSize();
    canChooseFile_ = stage::FileChooser::available();
    readEntries();
    build();
    shell::onBackKey(*this, [this] { onBack(); });
    return true;
}

// The game just played may still be on its way to disk.
void SavedGamesScene::readEntries() {
    stage::FileWriter::getInstance()->flush();
    runningFiles_.clear();
    for (GAME_MODE mode : {MODE_VS_COMPUTER, MODE_TWO_PLAYERS})
        if (const std::string file = PgnArchive(mode).currentFile(); !file.empty())
            runningFiles_.push_back(file);
    if (fileMode_)
        games_ = review::describeGamesOfFile(file_);
    else
        files_ = review::savedGameFiles(PgnArchive::folder());
}

void SavedGamesScene::onEnter() {
    stage::Layer::onEnter();
    leaving_ = false;
    if (entered_) {
        const std::size_t page = page_;
        readEntries();
        build();
        showPage(page);
    }
    entered_ = true;
    if (openAlone_) {
        openAlone_ = false;
        if (games_.size() == 1 && games_.front().readable()) openGame(games_.front());
    }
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
    back->setScale(BACK_SIZE / back->getContentSize().height);
    back->setAnchorPoint({0, 1});
    back->setPosition(MARGIN, top);
    addChild(back);
    const std::string heading = fileMode_ ? fileName(file_) : user->getText("Saved Games");
    auto title = stage::Label::createWithTTF(heading, look::FONT, TITLE_SIZE);
    title->enableBold();
    title->enableShadow(stage::Color4B::BLACK, {2, -2});
    title->setTextColor(look::TEXT);
    title->setPosition(W / 2, top - BACK_SIZE / 2);
    // Clear of the back button on either side.
    shell::fitToWidth(*title, W - 2 * (MARGIN + back->getBoundingBox().size.width + GAP));
    addChild(title);
    const float buttonsBottom = safe.getMinY() + GAP;
    rowsTop_ = top - BACK_SIZE - GAP;
    rowsBottom_ = buttonsBottom + (fileMode_ ? 0 : BUTTON_ROW + GAP) + PAGE_ROW + GAP;
    rows_ = stage::Layer::create();
    addChild(rows_);
    if (!fileMode_) addButtonRow(buttonsBottom);
    if (gameCount() == 0) {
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

// Text buttons along the bottom, with room for more beside them.
void SavedGamesScene::addButtonRow(float bottom) {
    const float W = visibleSize_.width;
    UserModel* user = UserModel::getInstance();
    auto paste = shell::makeTapButton("long_button.png", [this] { onPasteButton(); });
    const float scale = BUTTON_ROW / paste->getContentSize().height;
    paste->setScale(scale);
    paste->setTitleText(user->getText("Paste PGN"));
    paste->setTitleFontName(look::FONT);
    paste->setTitleFontSize(BUTTON_TEXT_SIZE / scale);
    paste->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    shell::fitInButton(*paste->getTitleLabel(), *paste);
    paste->setAnchorPoint({0, 0});
    paste->setPosition(MARGIN, bottom);
    addChild(paste);
    // An empty analysis board, from the start position.
    auto analysis = shell::makeTapButton("long_button.png", [this] { onAnalysisButton(); });
    analysis->setScale(scale);
    analysis->setTitleText(user->getText("Analysis board"));
    analysis->setTitleFontName(look::FONT);
    analysis->setTitleFontSize(BUTTON_TEXT_SIZE / scale);
    analysis->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    shell::fitInButton(*analysis->getTitleLabel(), *analysis);
    // In the middle when the platform offers a file chooser, at the right otherwise.
    analysis->setAnchorPoint({canChooseFile_ ? 0.5f : 1.0f, 0});
    analysis->setPosition(canChooseFile_ ? W / 2 : W - MARGIN, bottom);
    addChild(analysis);
    if (!canChooseFile_) return;
    auto open = shell::makeTapButton("long_button.png", [this] { onOpenFileButton(); });
    open->setScale(scale);
    open->setTitleText(user->getText("Open File"));
    open->setTitleFontName(look::FONT);
    open->setTitleFontSize(BUTTON_TEXT_SIZE / scale);
    open->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    shell::fitInButton(*open->getTitleLabel(), *open);
    open->setAnchorPoint({1, 0});
    open->setPosition(W - MARGIN, bottom);
    addChild(open);
}

void SavedGamesScene::onAnalysisButton() {
    if (leaving_ || stage::Director::getInstance()->isSceneChangePending()) return;
    auto board = AnalysisScene::createScene(chess::Position());
    if (!board) return;
    leaving_ = true;
    stage::Director::getInstance()->pushScene(board);
}

std::size_t SavedGamesScene::rowsPerPage() const {
    const float room = rowsTop_ - rowsBottom_;
    return static_cast<std::size_t>(std::clamp(room / (ROW_HEIGHT + GAP), 1.0f, 10.0f));
}

std::size_t SavedGamesScene::pageCount() const {
    return std::max<std::size_t>(1, (gameCount() + rowsPerPage() - 1) / rowsPerPage());
}

review::SavedGame SavedGamesScene::describe(std::size_t row) const {
    return fileMode_ ? games_[row] : review::describeSavedGame(files_[row]);
}

void SavedGamesScene::showPage(std::size_t page) {
    if (gameCount() == 0 || !rows_) return;
    page_ = std::min(page, pageCount() - 1);
    rows_->removeAllChildren();
    const float W = visibleSize_.width;
    const std::size_t perPage = rowsPerPage();
    float y = rowsTop_;
    for (std::size_t i = page_ * perPage; i < gameCount() && i < (page_ + 1) * perPage; ++i) {
        addRow(describe(i), y, W - 2 * MARGIN, ROW_HEIGHT);
        y -= ROW_HEIGHT + GAP;
    }
    if (pageCount() < 2) return;
    const float pageY = rowsBottom_ - GAP - PAGE_ROW / 2;
    auto previous = shell::makeTapButton("left_wood_btn.png", [this] {
        if (page_ > 0) showPage(page_ - 1);
    });
    previous->setScale(PAGE_ROW / previous->getContentSize().height);
    previous->setPosition(W * 0.25f, pageY);
    previous->setVisible(page_ > 0);
    rows_->addChild(previous);
    auto next = shell::makeTapButton("right_wood_btn.png", [this] { showPage(page_ + 1); });
    next->setScale(PAGE_ROW / next->getContentSize().height);
    next->setPosition(W * 0.75f, pageY);
    next->setVisible(page_ + 1 < pageCount());
    rows_->addChild(next);
    auto count = stage::Label::createWithTTF(
        std::to_string(page_ + 1) + " / " + std::to_string(pageCount()), look::FONT, NAME_SIZE);
    count->setTextColor(look::TEXT);
    count->setPosition(W / 2, pageY);
    rows_->addChild(count);
}

bool SavedGamesScene::isRunningGame(const std::string& path) const {
    return std::find(runningFiles_.begin(), runningFiles_.end(), path) != runningFiles_.end();
}

// "2024.05.01 15:30   1-0   4 moves", the result "In progress" for the game being played.
std::string SavedGamesScene::detailText(const review::SavedGame& game) const {
    UserModel* user = UserModel::getInstance();
    std::string text = game.date;
    if (!game.time.empty()) text += " " + game.time;
    if (!fileMode_ && game.games > 1)
        return text + "   " + std::to_string(game.games) + " " + user->getText("games");
    if (game.result == "*")
        text += "   " + user->getText(isRunningGame(game.path) ? "In progress" : "Unfinished");
    else
        text += "   " + game.result;
    return text + "   " + std::to_string(game.moves) + " " +
           user->getText(game.moves == 1 ? "move" : "moves");
}

void SavedGamesScene::addRow(const review::SavedGame& game, float top, float width, float height) {
    UserModel* user = UserModel::getInstance();
    auto plate = stage::LayerColor::create({24, 12, 4, 200}, width, height);
    plate->setPosition(MARGIN, top - height);
    rows_->addChild(plate);
    // Only a tap opens the game: a swipe across the list turns its page.
    auto tap = stage::Button::create("empty_btn.png");
    tap->setTouchEnabled(true);
    tap->addTouchEventListener([this, game](stage::Widget* sender, stage::TouchEventType type) {
        if (type != stage::TouchEventType::ENDED && type != stage::TouchEventType::CANCELED) return;
        const stage::Vec2 from = sender->getTouchBeganPosition();
        const stage::Vec2 to = sender->getTouchEndPosition();
        const float dx = to.x - from.x, dy = to.y - from.y;
        if (std::hypot(dx, dy) <= TAP_TRAVEL) {
            if (type == stage::TouchEventType::ENDED) openGame(game);
        } else if (std::fabs(dx) >= SWIPE_TRAVEL && std::fabs(dx) > 2 * std::fabs(dy)) {
            if (dx < 0)
                showPage(page_ + 1);
            else if (page_ > 0)
                showPage(page_ - 1);
        }
    });
    const stage::Size image = tap->getContentSize();
    tap->setScale(width / image.width, height / image.height);
    tap->setAnchorPoint({0, 0});
    tap->setPosition(0, 0);
    plate->addChild(tap);
    const bool several = !fileMode_ && game.games > 1;
    std::string name = user->getText(problemKey(game.problem));
    std::string detail = fileName(game.path);
    if (fileMode_ && !game.readable())
        detail = user->getText("Game") + " " + std::to_string(game.index + 1);
    if (game.readable()) {
        name = shortened(several ? fileName(game.path) : playersText(game, game.event));
        detail = detailText(game);
    }
    const float buttons = 2 * (ROW_BUTTON + GAP);
    const bool marked = game.reviewed && !several;
    auto first = stage::Label::createWithTTF(name, look::FONT, NAME_SIZE);
    shell::fitToWidth(*first, width - 2 * MARGIN - buttons - (marked ? width / 5 : 0));
    first->enableBold();
    first->setTextColor(look::TEXT);
    first->setAnchorPoint({0, 1});
    first->setPosition(MARGIN, height - 30);
    plate->addChild(first);
    const bool running = game.readable() && game.result == "*" && isRunningGame(game.path);
    // The details wrap onto a second line rather than shrink.
    auto second = stage::Label::createWithTTF(detail, look::FONT, DETAIL_SIZE,
                                              {width - 2 * MARGIN - buttons, 0});
    second->setTextColor(running ? RUNNING : DETAIL);
    second->setAnchorPoint({0, 1});
    second->setPosition(MARGIN, height - 30 - 1.3f * NAME_SIZE);
    plate->addChild(second);
    if (marked) {
        auto mark = stage::Label::createWithTTF(user->getText("Reviewed"), look::FONT, DETAIL_SIZE);
        mark->setTextColor(REVIEWED);
        mark->setAnchorPoint({1, 1});
        mark->setPosition(width - MARGIN - buttons, height - 30);
        plate->addChild(mark);
    }
    addRowButtons(*plate, game, width, height);
}

// Copy at the right of a row of a readable game; delete at the far right of a file of the folder
// that no game is being played in.
void SavedGamesScene::addRowButtons(stage::Node& plate, const review::SavedGame& game, float width,
                                    float height) {
    float x = width - GAP - ROW_BUTTON / 2;
    if (!fileMode_ && !isRunningGame(game.path)) {
        auto remove = shell::makeTapButton("rect_btn.png", [this, game] { askToDelete(game); });
        remove->setName("DELETE_GAME");
        remove->setScale(ROW_BUTTON / remove->getContentSize().width);
        remove->setTitleFontName(look::FONT);
        remove->setTitleFontSize(remove->getContentSize().height);
        remove->getTitleLabel()->enableBold();
        remove->setTitleText("\u00d7");
        remove->setPosition(x, height / 2);
        plate.addChild(remove);
    }
    x -= ROW_BUTTON + GAP;
    if (game.readable() && !(!fileMode_ && game.games > 1)) {
        auto copy = shell::makeTapButton("copy_btn.png", [this, game] { copyGame(game); });
        copy->setName("COPY_PGN");
        copy->setScale(ROW_BUTTON / copy->getContentSize().width);
        copy->setPosition(x, height / 2);
        plate.addChild(copy);
    }
}

void SavedGamesScene::openGame(const review::SavedGame& game) {
    if (leaving_ || stage::Director::getInstance()->isSceneChangePending()) return;
    stage::RefPtr<stage::Scene> next;
    if (!fileMode_ && game.games > 1)
        next = createSceneForFile(game.path, false);
    else
        next = ReviewScene::createScene({game.path, "", game.index});
    if (!next) return;
    leaving_ = true;
    stage::Director::getInstance()->pushScene(next);
}

// The game's own text from its file, as written there.
void SavedGamesScene::copyGame(const review::SavedGame& game) {
    UserModel* user = UserModel::getInstance();
    const chess::Result<std::string> text = analysis::readGameFileText(game.path);
    std::string pgn;
    if (text) {
        chess::PgnReader reader(*text);
        chess::PgnEntry entry;
        for (std::size_t at = 0; reader.next(entry); ++at)
            if (at == game.index) {
                if (entry.game) pgn = text->substr(entry.begin, entry.end - entry.begin) + "\n";
                break;
            }
    }
    if (pgn.empty()) {
        toast(user->getText("This game cannot be read."));
        return;
    }
    stage::Clipboard::getInstance()->setText(pgn);
    toast(user->getText("PGN copied"));
}

void SavedGamesScene::askToDelete(const review::SavedGame& game) {
    if (leaving_ || fileMode_) return;
    UserModel* user = UserModel::getInstance();
    deleting_ = game.path;
    std::string message = user->getText("The game is deleted for good.");
    if (game.games > 1)
        message = user->getText("The file and all its games are deleted for good:") + " " +
                  std::to_string(game.games) + " " + user->getText("games");
    else if (!analysis::isOwnGameFile(game.path))
        message = user->getText("This file was not written by the game; it is deleted for good:") +
                  " " + shortened(fileName(game.path));
    auto confirm = ConfirmPopUp::create();
    addChild(confirm, 100);
    confirm->setPopUpDelegate(this);
    confirm->setYesType(CONFIRM_DELETE);
    confirm->addInfo(user->getText("Delete?"), message, false);
    confirm->appear();
}

void SavedGamesScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    const std::string path = std::move(deleting_);
    deleting_.clear();
    if (button != BTN_DELETE || path.empty()) return;
    std::error_code error;
    if (!std::filesystem::remove(path, error) || error) {
        toast(UserModel::getInstance()->getText("The game could not be deleted."));
        return;
    }
    const std::size_t page = page_;
    readEntries();
    build();
    showPage(page);
}

void SavedGamesScene::onPasteButton() {
    if (leaving_ || stage::Director::getInstance()->isSceneChangePending()) return;
    std::string problem;
    if (!review::openPastedGames(stage::Clipboard::getInstance()->getText(), problem)) {
        toast(UserModel::getInstance()->getText(problem));
        return;
    }
    leaving_ = true;
}

void SavedGamesScene::onOpenFileButton() {
    if (leaving_ || stage::Director::getInstance()->isSceneChangePending()) return;
    if (!chooser_) chooser_ = std::make_unique<stage::FileChooser>();
    const stage::FileChooser::Filter filter{"PGN, FEN", {"*.pgn", "*.PGN", "*.fen", "*.epd"}};
    if (!chooser_->open(UserModel::getInstance()->getText("Open File"), filter)) {
        toast(UserModel::getInstance()->getText("The file dialog could not be shown."));
        return;
    }
    schedule([this](float) { pollFileChooser(); }, 0.1f, "file-chooser");
}

void SavedGamesScene::pollFileChooser() {
    switch (chooser_->poll()) {
    case stage::FileChooser::State::WAITING:
        return;
    case stage::FileChooser::State::CHOSEN:
        unschedule("file-chooser");
        openChosenFile(chooser_->path());
        return;
    case stage::FileChooser::State::FAILED:
        toast(UserModel::getInstance()->getText("The file dialog could not be shown."));
        break;
    default:
        break;
    }
    unschedule("file-chooser");
}

// A game file opens above this screen (back comes here); a position goes to the game set-up.
void SavedGamesScene::openChosenFile(const std::string& path) {
    if (leaving_ || stage::Director::getInstance()->isSceneChangePending()) return;
    if (review::isPositionFile(path)) {
        leaving_ = true;
        review::showNamedFile(path);
        return;
    }
    auto list = createSceneForFile(path, true);
    if (list) stage::Director::getInstance()->pushScene(list);
}

void SavedGamesScene::toast(const std::string& text) {
    shell::showToast(*this, text, visibleSize_.width / 2, visibleSize_.height / 2,
                     0.85f * visibleSize_.width);
}

void SavedGamesScene::onBack() {
    if (leaving_) return;
    if (fileMode_) {
        leaving_ = true;
        stage::Director::getInstance()->popScene();
        return;
    }
    auto menu = MenuScene::createScene();
    if (!menu) return;
    leaving_ = true;
    stage::Director::getInstance()->replaceScene(menu);
}
