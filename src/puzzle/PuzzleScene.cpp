#include "puzzle/PuzzleScene.h"

#include "chess/Fen.h"
#include "engine/AIRobot.h"
#include "host/PluginHelper.h"
#include "look/Look.h"
#include "look/cuti.h"
#include "match/ChessClock.h"
#include "puzzledb/PuzzleRecord.h"
#include "puzzledb/SQLiteHelper.h"
#include "shell/BackKey.h"
#include "shell/PopUpLayer.h"
#include "shell/ScreenScene.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "stage/Sprite.h"
#include "training/CalendarDay.h"
#include "user/UserModel.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float CLOCK_FONT_SIZE = 90;
constexpr float TITLE_FONT_SIZE = 50;
constexpr float NOTICE_FONT_SIZE = 55;
// The title keeps this far from the replay button.
constexpr float TITLE_GAP = 40;
// The side of the round buttons' pictures, and the least a finger needs on a phone.
constexpr float BUTTON_SIDE = 160;
constexpr float PHONE_TARGET_PX = 48;
// What the move list needs under the title: two lines and the gaps.
constexpr float LIST_ROOM = 2 * 54 * 1.25f + 24;

} // namespace

stage::RefPtr<stage::Scene> PuzzleScene::createScene(training::PuzzleMode mode) {
    return shell::sceneHolding(create(mode));
}

stage::RefPtr<PuzzleScene> PuzzleScene::create(training::PuzzleMode mode) {
    auto layer = stage::makeRef<PuzzleScene>();
    return layer->initWithMode(mode) ? layer : nullptr;
}

PuzzleScene::~PuzzleScene() {
    if (match) match->abandon();
}

bool PuzzleScene::init() {
    return initWithMode(training::PuzzleMode::Themes);
}

bool PuzzleScene::initWithMode(training::PuzzleMode mode) {
    if (!stage::Layer::init()) return false;
    session = std::make_unique<training::PuzzleSession>(
        *UserModel::getInstance(), SQLiteHelper::getInstance()->getRatedPuzzles(), mode,
        training::today());
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    addBackground();
    scaleContentForTablet();
    isLeftThinking = true;
    // A puzzle's moves count from its own start, whatever game it was taken from.
    record.numberFromOne(true);
    chessClock = ChessClock::getInstance();
    preloadMoveSounds();
    const int number = currentNumber();
    createView();
    setUpSides(number, currentTheme());
    addButtons();
    pendingAIMoves.clear();
    // The engine's moves wake the loop; a waiting game needs no frames.
    scheduleUpdate(UpdateMode::WHEN_AWAKE);
    loadPuzzle(number, currentTheme());
    loadLayer();
    addPuzzlePanel();
    shell::onBackKey(*this, [this] { onBackKey(); });
    schedule([this](float dt) { tick(dt); }, 0.1f, "tick");
    return true;
}

void PuzzleScene::relayout() {
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    const bool pulsing = nextButton->getNumberOfRunningActions() > 0;
    // The board and its pieces stay in the tree, so a move under way lands as it would.
    const std::initializer_list<stage::Node*> old = {
        background.get(), contentLayer.get(), hintButton.get(),  replayButton.get(),
        nextButton.get(), homeButton.get(),   selectButton.get()};
    for (stage::Node* node : old)
        removeChild(node);
    removeChildrenByName(TITLE_NAME);
    addBackground();
    scaleContentForTablet();
    placeBoard();
    addButtons();
    showTitle(currentNumber(), currentTheme());
    showMissingNotice(puzzleMissing);
    loadLayer();
    addPuzzlePanel();
    if (pulsing) pulseNextButton();
    if (stage::Node* label = getChildByName(COUNTDOWN_NAME)) placeCountdown(*label);
    PopUpLayer::relayoutAll(*this);
}

int PuzzleScene::currentNumber() const {
    return session->current() ? session->current()->number : 0;
}

int PuzzleScene::currentTheme() const {
    return session->current() ? session->current()->theme : 1;
}

bool PuzzleScene::hintAllowed() const {
    const training::PuzzleMode mode = session->mode();
    return mode != training::PuzzleMode::Rated && mode != training::PuzzleMode::Streak;
}

float PuzzleScene::boardScale() const {
    return view ? view->picture()->getScaleX() : 1.0f;
}

void PuzzleScene::setUpSides(int number, int theme) {
    const PuzzleRecord record = PuzzleRecord::read(*SQLiteHelper::getInstance(), number, theme);
    const bool opponentWhite = record.opponentIsWhite();
    // The player's side at the bottom.
    view->setBlackAtBottom(opponentWhite);
    view->show(chess::Game().position());
    cuti::playSoundFx("start_sound.mp3");
    if (opponentWhite)
        chessClock->startClockForWhite();
    else
        chessClock->startClockForBlack();
}

stage::RefPtr<stage::Button> PuzzleScene::addButton(const std::string& image, stage::Vec2 anchor,
                                                    float x, float y,
                                                    void (PuzzleScene::*action)()) {
    auto button = shell::makeTapButton(image, [this, action] { (this->*action)(); });
    button->setAnchorPoint(anchor);
    button->setPosition(x, y);
    const float width = button->getContentSize().width;
    button->setScale(std::max(contentLayer->getScaleX(), fingerSide() / width));
    addChild(button);
    return button;
}

void PuzzleScene::addButtons() {
    const float W = visibleSize.width, H = visibleSize.height;
    const float s = boardScale();
    // Grown to a finger's size, close under the board, so the title and the moves keep their room.
    const bool grown = fingerSide() > contentLayer->getScaleX() * BUTTON_SIDE;
    const float hintX = W / 2, hintY = H / 2 - (grown ? 0.525f : 0.55f) * W * s;
    hintButton = addButton("hint_btn.png", {0.5f, 1}, hintX, hintY, &PuzzleScene::onHintButton);
    // A rated puzzle is solved unaided; the button keeps its place so the row stays put.
    hintButton->setVisible(hintAllowed());
    hintButton->setTouchEnabled(hintAllowed());
    const float K = hintButton->getScale();
    const float hintWidth = hintButton->getContentSize().width;
    replayButton = addButton("replay_btn.png", {1, 1}, hintX - K * hintWidth * 0.75f, hintY,
                             &PuzzleScene::replayGame);
    nextButton = addButton("next_btn.png", {0.5f, 0.5f}, 0, 0, &PuzzleScene::nextPuzzle);
    const stage::Size next = nextButton->getContentSize();
    nextButton->setPosition(hintX + K * hintWidth * 0.75f + K * next.width * 0.5f,
                            hintY - K * next.height * 0.5f);
    homeButton = addButton("home_btn.png", {1, 1}, 0.98f * W - 0.5f * W * (1 - s), hintY,
                           &PuzzleScene::onHomeButton);
    selectButton =
        addButton("select_btn.png", {1, 1},
                  homeButton->getPositionX() - homeButton->getContentSize().width * 1.25f, hintY,
                  &PuzzleScene::onSelectButton);
    if (grown) spreadButtons();
}

// 48 window pixels in design units on a phone held upright (the window says how it is held);
// elsewhere 0: the buttons' own size is large enough there.
float PuzzleScene::fingerSide() const {
    const stage::Director* director = stage::Director::getInstance();
    const stage::Size frame = director->getFrameSize();
    const float shown = director->getVisibleFrameRect().size.width;
    if (frame.width >= frame.height || shown <= 0) return 0;
    return PHONE_TARGET_PX * visibleSize.width / shown;
}

// A phone held upright: the five finger-sized buttons share the row evenly.
void PuzzleScene::spreadButtons() {
    const float right = homeButton->getBoundingBox().getMaxX();
    const float left = visibleSize.width - right;
    const float slot = (right - left) / 5;
    int i = 0;
    for (stage::Button* button : {replayButton.get(), hintButton.get(), nextButton.get(),
                                  selectButton.get(), homeButton.get()}) {
        const stage::Rect box = button->getBoundingBox();
        const float x = left + slot * (static_cast<float>(i++) + 0.5f);
        button->setPositionX(button->getPositionX() + x - box.getMidX());
    }
}

void PuzzleScene::loadLayer() {
    const float W = visibleSize.width;
    const float top = std::min(stage::Director::getInstance()->getSafeAreaRect().getMaxY(),
                               0.9f * visibleSize.height);
    auto clock = [this](const std::string& text, stage::Vec2 anchor, float x, float y) {
        auto label = stage::Label::createWithTTF(text, look::FONT, CLOCK_FONT_SIZE);
        label->setTextColor({255, 255, 255, 255});
        label->setAlignment(stage::TextHAlignment::CENTER);
        label->setAnchorPoint(anchor);
        label->setPosition(x, y);
        contentLayer->addChild(label);
        return label;
    };
    whiteClockLabel = clock(whiteClockString(), {0, 1}, 0.1f * W, top);
    blackClockLabel = clock(blackClockString(), {1, 1}, 0.9f * W, top);
    const float queenY = top - whiteClockLabel->getContentSize().height;
    auto whiteQueen = stage::Sprite::create("queen_white_2.png");
    whiteQueen->setAnchorPoint({0, 0});
    whiteQueen->setPosition(0.25f * W, queenY);
    contentLayer->addChild(whiteQueen);
    auto blackQueen = stage::Sprite::create("queen_black_2.png");
    blackQueen->setAnchorPoint({1, 0});
    blackQueen->setPosition(0.75f * W, queenY);
    contentLayer->addChild(blackQueen);
}

void PuzzleScene::loadPuzzle(int number, int theme) {
    PluginHelper::getInstance()->logPuzzleEvent("start_pz_theme", std::to_string(number) + "_" +
                                                                      std::to_string(theme));
    session->startAttempt();
    rejected = false;
    showTitle(number, theme);
    const PuzzleRecord record = PuzzleRecord::read(*SQLiteHelper::getInstance(), number, theme);
    showMissingNotice(!record.usable);
    solution = chess::Game();
    if (!record.usable) {
        // Nothing to play: the standard start, no one asked for a move.
        startMatch(chess::Game(), MODE_PUZZLE, std::nullopt);
        return;
    }
    solution = chess::Game(*chess::readFen(record.fen));
    for (const std::string& move : record.moves)
        solution.playUci(move);
    const chess::Color opponentSide = solution.start().sideToMove();
    startMatch(chess::Game(solution.start()), MODE_PUZZLE, opponentSide);
    // Only the line's moves are kept (a move that mates or stalemates as well).
    match->setLine([this](const chess::Game& game, chess::Move move) {
        const std::size_t ply = game.moves().size();
        return ply < solution.moves().size() && solution.moves()[ply] == move;
    });
    match->seat(opponentSide, &opponent);
    match->seat(~opponentSide, &person);
    match->begin();
}

std::string PuzzleScene::modeLine() const {
    UserModel* user = UserModel::getInstance();
    const int change = session->ratingChange();
    const std::string rating =
        user->getText("Rating") + " " +
        std::to_string(static_cast<int>(std::lround(user->getTraining().rating.rating))) +
        (change > 0   ? " (+" + std::to_string(change) + ")"
         : change < 0 ? " (" + std::to_string(change) + ")"
                      : "");
    switch (session->mode()) {
    case training::PuzzleMode::Rated:
        return rating;
    case training::PuzzleMode::Streak:
        return user->getText(session->streakEnded() ? "Streak over" : "Streak") + " " +
               std::to_string(session->streak()) + " · " + user->getText("Best") + " " +
               std::to_string(user->getTraining().bestStreak);
    case training::PuzzleMode::Daily:
        return user->getText("Daily Puzzle");
    case training::PuzzleMode::Themes:
        break;
    }
    return user->getText("Puzzle") + " " + std::to_string(currentNumber());
}

void PuzzleScene::showTitle(int, int theme) {
    UserModel* user = UserModel::getInstance();
    std::string title = modeLine() + "\n" + user->getText(puzzleThemeTitle(theme));
    // Outside the themes' lists the puzzle's place in its list is named, to find it there again.
    if (session->mode() != training::PuzzleMode::Themes && currentNumber() > 0)
        title += " · #" + std::to_string(currentNumber());
    auto* label = dynamic_cast<stage::Label*>(getChildByName(TITLE_NAME));
    if (label) {
        label->setString(title);
    } else {
        auto created = stage::Label::createWithTTF(title, look::FONT, TITLE_FONT_SIZE);
        created->setAnchorPoint({0, 1});
        created->setName(TITLE_NAME);
        addChild(created);
        label = created.get();
    }
    placeTitle(*label);
}

// Under the buttons across the screen where the title and the move list both fit there; else
// beside the buttons, shrunk to stay clear of the replay button (a landscape window).
void PuzzleScene::placeTitle(stage::Label& label) {
    const float W = visibleSize.width;
    const float width = label.getContentSize().width;
    const float height = label.getContentSize().height;
    const float buttonsBottom = hintButton->getBoundingBox().getMinY() - TITLE_GAP;
    const float bottom = stage::Director::getInstance()->getSafeAreaRect().getMinY();
    titleUnderButtons = buttonsBottom - bottom >= height + LIST_ROOM;
    if (titleUnderButtons) {
        label.setPosition(0.04f * W, buttonsBottom);
        const float room = 0.92f * W;
        label.setScale(width > room && width > 0 ? room / width : 1.0f);
        return;
    }
    label.setPosition(0.02f * W, visibleSize.height / 2 - 0.55f * W);
    const float room = replayButton->getBoundingBox().getMinX() - label.getPositionX() - TITLE_GAP;
    label.setScale(width > room && width > 0 ? room / width : 1.0f);
}

void PuzzleScene::showMissingNotice(bool missing) {
    puzzleMissing = missing;
    removeChildrenByName(MISSING_NAME);
    if (!missing) return;
    const float W = visibleSize.width;
    // A mode with nothing left to serve says so rather than that a puzzle is missing.
    const char* text = session->current() ? "This puzzle is missing from the puzzle database."
                                          : "No puzzle is left to serve here.";
    auto notice = stage::Label::createWithTTF(UserModel::getInstance()->getText(text), look::FONT,
                                              NOTICE_FONT_SIZE);
    notice->setTextColor({255, 220, 120, 255});
    notice->setAlignment(stage::TextHAlignment::CENTER);
    notice->setWidth(0.9f * W);
    notice->setAnchorPoint({0.5f, 0});
    notice->setPosition(W / 2, 0.55f * W * boardScale() + visibleSize.height / 2);
    notice->setName(MISSING_NAME);
    addChild(notice);
}
