#include "puzzle/PuzzleSelectScene.h"

#include "host/PluginHelper.h"
#include "look/Look.h"
#include "puzzle/PageJumpPopUp.h"
#include "puzzle/PuzzleScene.h"
#include "puzzle/PuzzleSelectPages.h"
#include "shell/BackKey.h"
#include "shell/HardKeyLayer.h"
#include "shell/MenuScene.h"
#include "shell/ScreenScene.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "stage/DrawNode.h"
#include "stage/Sprite.h"
#include "user/UserModel.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {
constexpr int THEME_COUNT = 5;
// Themes after this one go to the second column.
constexpr int FIRST_COLUMN_THEMES = 3;
constexpr const char* SELECTED_THEME = "ok_btn.png";
constexpr const char* UNSELECTED_THEME = "ok_btn_unselect.png";
constexpr float SOLVED_FONT_SIZE = 44;
constexpr const char* SOLVED_COUNT_NAME = "SOLVED_COUNT";
// Where the second column of themes starts, a share of the width: the first column's names
// stop short of it and the second's at the screen's edge, so both have about the same room for
// a long translation.
constexpr float SECOND_COLUMN_X = 0.53f;
// The theme buttons a little smaller than their picture, leaving the names more room.
constexpr float THEME_BUTTON_SCALE = 0.8f;
constexpr float NAME_GAP = 16;
constexpr const char* TRIED_MARK_NAME = "TRIED_MARK";
constexpr float PAGE_BUTTON_SCALE = 0.5f;
constexpr float PAGE_FONT_SIZE = 70;

} // namespace

stage::RefPtr<stage::Scene> PuzzleSelectScene::createScene() {
    return shell::sceneHolding(create());
}

stage::RefPtr<PuzzleSelectScene> PuzzleSelectScene::create() {
    auto layer = stage::makeRef<PuzzleSelectScene>();
    return layer->init() ? layer : nullptr;
}

bool PuzzleSelectScene::init() {
    if (!initWithColor(stage::Color4B::WHITE)) return false;
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    user = UserModel::getInstance();
    isAIFirst = user->getIsAIFirst();
    // A theme outside the five would leave no theme selected and open no puzzle.
    if (user->getPuzzleTheme() < 1 || user->getPuzzleTheme() > THEME_COUNT) user->setPuzzleTheme(1);
    pageCount = PuzzleSelectPages::kPageCount;
    loadLayer();
    return true;
}

void PuzzleSelectScene::relayout() {
    const int page = currentPage;
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    removeAllChildren();
    loadLayer();
    if (currentPage != page) {
        currentPage = page;
        drawPuzzles();
    }
}

stage::Size PuzzleSelectScene::frameButtonSize() {
    return stage::Button::create("mode_frame.png")->getContentSize();
}

void PuzzleSelectScene::loadLayer() {
    addChild(look::makeBackground());
    contentLayer = stage::Layer::create();
    addChild(contentLayer);
    auto keys = HardKeyLayer::create();
    keys->setKeyDelegate(this);
    addChild(keys);

    const float titleY = topY();
    const float titleHeight = addTitle(titleY);
    addThemeRows(titleY, titleHeight);
    addBackButton(titleY, titleHeight);
    addPracticeButton(titleY, titleHeight);
    addRatingPanel(ratingPanelY);
    addPageButtons();
    addModeButtons();

    currentPage = PuzzleSelectPages::openingPage(user->getPuzzle());
    drawPuzzles();

    if (user->getIsTablet()) {
        contentLayer->setAnchorPoint({0.5f, 1});
        contentLayer->setScale(visibleSize.height / 2304);
    }
}

float PuzzleSelectScene::topY() const {
    return std::min(stage::Director::getInstance()->getSafeAreaRect().getMaxY(),
                    0.98f * visibleSize.height);
}

float PuzzleSelectScene::addTitle(float y) {
    auto title = stage::Label::createWithTTF(user->getText("Choose a Puzzle"), look::FONT, 100);
    title->setTextColor({138, 151, 111, 255});
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(visibleSize.width / 2, y);
    contentLayer->addChild(title);
    return title->getContentSize().height;
}

void PuzzleSelectScene::addThemeRows(float titleY, float titleHeight) {
    themeButtons.clear();
    const float W = visibleSize.width;
    const float y0 = titleY - 1.5f * titleHeight;
    float x = 0.05f * W;
    float y = y0;
    // Each label with the x it must stay left of: the second column, or the screen's edge.
    std::vector<std::pair<stage::Label*, float>> labels;
    for (int theme = 1; theme <= THEME_COUNT; ++theme) {
        const bool firstColumn = theme <= FIRST_COLUMN_THEMES;
        labels.emplace_back(addThemeRow(theme, x, y),
                            firstColumn ? SECOND_COLUMN_X * W - 20 : 0.98f * W);
        y -= 1.5f * themeButtons.back()->getContentSize().height;
        if (theme == THEME_COUNT) ratingPanelY = y;
        if (theme == FIRST_COLUMN_THEMES) {
            gridTop = y - 50;
            x = SECOND_COLUMN_X * W;
            y = y0;
        }
    }
    fitThemeLabels(labels);
    for (int theme = 1; theme <= THEME_COUNT; ++theme)
        addSolvedCount(theme, *labels[static_cast<size_t>(theme - 1)].first);
}

void PuzzleSelectScene::fitThemeLabels(const std::vector<std::pair<stage::Label*, float>>& labels) {
    // Long translations shrink, all five alike, rather than run into the next column.
    float scale = 1;
    for (const auto& [label, limit] : labels) {
        const float width = label->getContentSize().width;
        if (width > 0) scale = std::min(scale, (limit - label->getPositionX()) / width);
    }
    for (const auto& entry : labels)
        entry.first->setScale(scale);
}

stage::Label* PuzzleSelectScene::addThemeRow(int theme, float x, float y) {
    const bool selected = theme == user->getPuzzleTheme();
    auto themeButton = shell::makeTapButton(selected ? SELECTED_THEME : UNSELECTED_THEME,
                                            [this, theme] { onThemeTouched(theme); });
    themeButton->setAnchorPoint({0, 1});
    themeButton->setScale(THEME_BUTTON_SCALE);
    // Centred where the full-size button was, so the rows keep their places.
    const stage::Size size = themeButton->getContentSize();
    const float inset = 0.5f * (1 - THEME_BUTTON_SCALE) * size.height;
    themeButton->setPosition(x + inset, y - inset);
    contentLayer->addChild(themeButton);
    themeButtons.push_back(themeButton);

    const std::string key = "Mate In " + std::to_string(theme);
    auto label = stage::Label::createWithTTF(user->getText(key), look::FONT, 80);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x + inset + THEME_BUTTON_SCALE * size.width + NAME_GAP,
                       y - 0.5f * size.height);
    contentLayer->addChild(label);

    // The label takes touches too, through a clear button stretched over it.
    auto area = shell::makeTapButton("empty_btn.png", [this, theme] { onThemeTouched(theme); });
    area->setAnchorPoint({0, 0});
    area->setPosition(0, 0);
    const stage::Size areaSize = area->getContentSize();
    const stage::Size labelSize = label->getContentSize();
    area->setScale(labelSize.width / areaSize.width, labelSize.height / areaSize.height);
    label->addChild(area);
    return label.get();
}

// How many of the theme's puzzles are solved ("123/500"), under its name, at its own size however
// much a long name had to shrink.
void PuzzleSelectScene::addSolvedCount(int theme, stage::Label& themeLabel) {
    const std::vector<std::vector<bool>> marks = user->getPuzzles_win();
    int solved = 0;
    if (theme >= 1 && static_cast<size_t>(theme) <= marks.size()) {
        const std::vector<bool>& wins = marks[static_cast<size_t>(theme - 1)];
        const auto counted = std::min<size_t>(wins.size(), PuzzleSelectPages::kPuzzlesPerTheme);
        solved = static_cast<int>(std::count(wins.begin(), wins.begin() + counted, true));
    }
    const std::string text =
        std::to_string(solved) + "/" + std::to_string(PuzzleSelectPages::kPuzzlesPerTheme);
    auto count = stage::Label::createWithTTF(text, look::FONT, SOLVED_FONT_SIZE);
    count->setName(SOLVED_COUNT_NAME);
    count->setTextColor({214, 196, 150, 255});
    count->setAnchorPoint({0, 1});
    const stage::Rect name = themeLabel.getBoundingBox();
    count->setPosition(name.getMinX(), name.getMinY() - 2);
    contentLayer->addChild(count);
}

void PuzzleSelectScene::addPageButtons() {
    const float W = visibleSize.width;
    const float t = frameButtonSize().height;
    anchorButton = stage::Button::create("ok_circle_btn.png");
    anchorButton->setVisible(false);
    anchorButton->setTouchEnabled(false);
    anchorButton->setAnchorPoint({0.5f, 0});
    const stage::Size anchorSize = anchorButton->getContentSize();
    const float anchorY = gridTop - 4 * t - 0.15f * W - 100 - anchorSize.height / 2;
    anchorButton->setPosition(W / 2, anchorY);
    contentLayer->addChild(anchorButton);

    auto left = shell::makeTapButton("left_wood_btn.png", [this] {
        turnPage(PuzzleSelectPages::previousPage(currentPage), "leftBtn_puzzle_select_scene");
    });
    left->setAnchorPoint({0.5f, 0});
    left->setPosition(W / 2 - 1.25f * anchorSize.width, anchorY);
    contentLayer->addChild(left);

    auto right = shell::makeTapButton("right_wood_btn.png", [this] {
        turnPage(PuzzleSelectPages::nextPage(currentPage), "rightBtn_puzzle_select_scene");
    });
    right->setAnchorPoint({0.5f, 0});
    right->setPosition(W / 2 + 1.25f * anchorSize.width, anchorY);
    contentLayer->addChild(right);

    // The counter sits on a button of its own: a tap opens the page jump.
    pageButton = shell::makeTapButton("long_button.png", [this] { openPageJump(); });
    pageButton->setScale(PAGE_BUTTON_SCALE);
    pageButton->setTitleFontName(look::FONT);
    pageButton->setTitleFontSize(PAGE_FONT_SIZE / PAGE_BUTTON_SCALE);
    pageButton->setTitleAlignment(stage::TextHAlignment::CENTER);
    pageButton->setAnchorPoint({0.5f, 0.5f});
    pageButton->setPosition(W / 2, anchorY + anchorSize.height / 2);
    contentLayer->addChild(pageButton);
}

void PuzzleSelectScene::onThemeTouched(int theme) {
    if (theme == user->getPuzzleTheme()) return;
    user->setPuzzleTheme(theme);
    for (const auto& button : themeButtons)
        button->loadTextures(UNSELECTED_THEME, UNSELECTED_THEME);
    themeButtons[static_cast<size_t>(theme - 1)]->loadTextures(SELECTED_THEME, SELECTED_THEME);
    currentPage = 1;
    drawPuzzles();
}

void PuzzleSelectScene::turnPage(int page, const char* event) {
    PluginHelper::getInstance()->logFireBaseEvent(event);
    currentPage = page;
    drawPuzzles();
}

void PuzzleSelectScene::drawPuzzles() {
    while (contentLayer->getChildByTag(kPuzzleTag))
        contentLayer->removeChildByTag(kPuzzleTag);
    puzzleButtons.clear();

    const float W = visibleSize.width;
    const float d = frameButtonSize().width;
    const float gap =
        (0.9f * W - PuzzleSelectPages::kColumns * d) / (PuzzleSelectPages::kColumns - 1);
    const float x0 = 0.05f * W;
    const float bottomY = gridTop - 4 * d - 3 * gap;
    for (int row = 0; row < PuzzleSelectPages::kRows; ++row) {
        for (int column = 0; column < PuzzleSelectPages::kColumns; ++column) {
            const int number = PuzzleSelectPages::numberAt(currentPage, row, column);
            if (number > PuzzleSelectPages::kPuzzlesPerTheme) break;
            addPuzzleButton(number, x0 + static_cast<float>(column) * (d + gap),
                            bottomY + static_cast<float>(row) * (d + gap));
        }
    }
    addPageLabel();
}

void PuzzleSelectScene::addPuzzleButton(int number, float x, float y) {
    auto button =
        shell::makeTapButton("mode_frame.png", [this, number] { onPuzzleSelected(number); });
    button->setAnchorPoint({0, 0});
    button->setPosition(x, y);
    button->setTag(kPuzzleTag);
    contentLayer->addChild(button);
    puzzleButtons.push_back(button);
    const stage::Size size = button->getContentSize();

    auto label =
        stage::Label::createWithTTF(std::to_string(number), look::FONT, 0.35f * size.height);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(size.width / 2, size.height / 2);
    button->addChild(label);

    const int theme = user->getPuzzleTheme();
    if (user->isSolved(theme, number)) {
        auto mark = stage::Sprite::create("single_check.png");
        mark->setAnchorPoint({1, 0});
        mark->setPosition(0.98f * size.width, 0.01f * size.height);
        button->addChild(mark);
    } else if (user->isTried(theme, number)) {
        // Tried, not solved without a mistake: an amber dot where the check would be.
        auto dot = stage::DrawNode::create();
        dot->setName(TRIED_MARK_NAME);
        dot->drawDot({0.84f * size.width, 0.16f * size.height}, 0.08f * size.width,
                     {0.95f, 0.62f, 0.2f, 1});
        button->addChild(dot);
    }
}

// The counter is the page button's title.
void PuzzleSelectScene::addPageLabel() {
    const std::string text = std::to_string(currentPage) + "/" + std::to_string(pageCount);
    pageButton->setTitleText(text);
    pageLabel = pageButton->getTitleLabel();
    pageLabel->setTextColor(stage::Color4B::WHITE);
}

void PuzzleSelectScene::openPageJump() {
    if (getChildByName(PageJumpPopUp::NODE_NAME)) return;
    auto jump = PageJumpPopUp::create(currentPage, [this](int page) {
        PluginHelper::getInstance()->logFireBaseEvent("jump_puzzle_select_scene");
        currentPage = page;
        drawPuzzles();
    });
    if (jump) addChild(jump, PageJumpPopUp::Z_ORDER, PageJumpPopUp::NODE_NAME);
}

void PuzzleSelectScene::onPuzzleSelected(int number) {
    user->setPuzzle(number);
    user->setSavePuzzleStr("");
    user->setLooseCount(0);
    // The theme chosen on this screen is stored here too.
    user->commitSetting();
    stage::Director::getInstance()->replaceScene(PuzzleScene::createScene());
}

void PuzzleSelectScene::openMenu() {
    stage::Director::getInstance()->replaceScene(MenuScene::createScene());
}

void PuzzleSelectScene::onFirstKeyClick() {
    if (shell::closeTopPopUp(*this)) return;
    user->commitSetting();
    openMenu();
}

void PuzzleSelectScene::onDoubleKey() {}
