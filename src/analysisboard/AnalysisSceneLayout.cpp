#include "analysisboard/AnalysisScene.h"

#include "game/ActionBar.h"
#include "look/Look.h"
#include "shell/FitText.h"
#include "shell/StepButtons.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
constexpr float MARGIN = 40;
constexpr float GAP = 24;
constexpr float TOP_ROW = look::MIN_TARGET + 8;
constexpr float TITLE_SIZE = 80;
constexpr float TEXT_SIZE = 48;
constexpr float LINE_FACTOR = 1.3f;
constexpr int ENGINE_ROWS = 4; // the status, then three lines
constexpr float NAV_ROW = look::MIN_TARGET;
constexpr float NAV_SPACING = 16;
constexpr float MOVE_LIST_SIZE = 52;
constexpr int MOVE_LIST_LINES = 4;
constexpr float TEXT_BUTTON_SIZE = 48;
} // namespace

// Top to bottom: the title row, the opening, the board as large as the room left allows, the
// engine's lines, the step buttons with promote and delete, the move list, the actions.
void AnalysisScene::build() {
    removeAllChildren();
    input_.reset();
    view_.reset();
    const float W = visibleSize_.width;
    addChild(look::makeBackground());
    // A screen shorter than a phone's (a tablet) shows the phone's layout, scaled down.
    const float H = std::max(visibleSize_.height, look::DESIGN_HEIGHT);
    content_ = stage::Layer::create();
    content_->setContentSize({W, H});
    content_->setIgnoreAnchorPointForPosition(false);
    content_->setAnchorPoint({0.5f, 1});
    content_->setPosition(W / 2, visibleSize_.height);
    content_->setScale(visibleSize_.height / H);
    addChild(content_);
    const stage::Rect safe = stage::Director::getInstance()->getSafeAreaRect();
    const bool scaled = H > visibleSize_.height;
    const float top = scaled ? 0.98f * H : std::min(safe.getMaxY(), 0.98f * H);
    const float bottom = (scaled ? 0 : safe.getMinY()) + GAP;
    textWidth_ = W - 2 * MARGIN;

    float y = addTopRow(top);
    openingLabel_ = stage::Label::createWithTTF("", look::FONT, TEXT_SIZE);
    openingLabel_->setName("OPENING");
    openingLabel_->setAnchorPoint({0, 1});
    openingLabel_->setPosition(MARGIN, y);
    openingLabel_->setTextColor(look::TEXT);
    content_->addChild(openingLabel_);
    y -= TEXT_SIZE * LINE_FACTOR + GAP / 2;

    float low = addActions(bottom);
    moveList_ =
        std::make_unique<VariationList>(textWidth_, MOVE_LIST_SIZE, MOVE_LIST_LINES,
                                        [this](const analysis::TreePath& path) { goTo(path); });
    moveList_->node()->setPosition(MARGIN, low + GAP);
    content_->addChild(moveList_->node());
    low = addNavigation(low + GAP + moveList_->height() + GAP);
    const float engineHeight = ENGINE_ROWS * TEXT_SIZE * LINE_FACTOR;

    // The board takes what is left between the opening and the engine's lines.
    const float room = y - (low + GAP + engineHeight + GAP);
    const float side = std::clamp(room, 0.3f * board::BoardView::SIDE, board::BoardView::SIDE);
    view_ = std::make_unique<board::BoardView>();
    stage::Sprite* picture = view_->picture();
    picture->setScale(side / board::BoardView::SIDE);
    picture->setAnchorPoint({0.5f, 1});
    picture->setPosition(W / 2, y);
    content_->addChild(stage::RefPtr<stage::Node>(picture));
    view_->setBlackAtBottom(turned_);
    input_ = std::make_unique<board::MoveInput>(*view_);
    addEngineRows(y - side - GAP);
    showPlace();
    showEngineLines();
}

float AnalysisScene::addTopRow(float top) {
    const float W = visibleSize_.width;
    auto back = shell::makeTapButton("back_btn.png", [this] { onBack(); });
    back->setScale(TOP_ROW / back->getContentSize().height);
    back->setAnchorPoint({0, 1});
    back->setPosition(MARGIN, top);
    content_->addChild(back);
    auto title = stage::Label::createWithTTF(UserModel::getInstance()->getText("Analysis board"),
                                             look::FONT, TITLE_SIZE);
    title->enableBold();
    title->enableShadow(stage::Color4B::BLACK, {2, -2});
    title->setTextColor(look::TEXT);
    title->setPosition(W / 2, top - TOP_ROW / 2);
    shell::fitToWidth(*title, W - 2 * (MARGIN + TOP_ROW + GAP));
    content_->addChild(title);
    auto flip = shell::makeTapButton("flip_btn.png", [this] { onFlip(); });
    flip->setScale(TOP_ROW / flip->getContentSize().height);
    flip->setAnchorPoint({1, 1});
    flip->setPosition(W - MARGIN, top);
    content_->addChild(flip);
    return top - TOP_ROW - GAP;
}

float AnalysisScene::addEngineRows(float top) {
    const float lineHeight = TEXT_SIZE * LINE_FACTOR;
    auto row = [&](float y) {
        auto label = stage::Label::createWithTTF("", look::FONT, TEXT_SIZE);
        label->setAnchorPoint({0, 1});
        label->setPosition(MARGIN, y);
        label->setTextColor(look::TEXT);
        content_->addChild(label);
        return label;
    };
    engineStatus_ = row(top);
    engineStatus_->setName("ENGINE_STATUS");
    for (std::size_t i = 0; i < engineRows_.size(); ++i) {
        engineRows_[i] = row(top - static_cast<float>(i + 1) * lineHeight);
        engineRows_[i]->setName("ENGINE_LINE");
    }
    return top - ENGINE_ROWS * lineHeight;
}

stage::RefPtr<stage::Button> AnalysisScene::addTextButton(const std::string& text, float height,
                                                          void (AnalysisScene::*action)()) {
    auto button = shell::makeTapButton("long_button.png", [this, action] { (this->*action)(); });
    const float scale = height / button->getContentSize().height;
    button->setScale(scale);
    button->setTitleText(text);
    button->setTitleFontName(look::FONT);
    button->setTitleFontSize(TEXT_BUTTON_SIZE / scale);
    button->setTitleAlignment(stage::TextHAlignment::CENTER);
    button->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    shell::fitInButton(*button->getTitleLabel(), *button);
    content_->addChild(button);
    return button;
}

// |< < > >| at the left, Promote and Delete at the right.
float AnalysisScene::addNavigation(float bottom) {
    const float W = visibleSize_.width;
    shell::addStepButtons(*content_, MARGIN, bottom, NAV_SPACING,
                          [this](int plies) { step(plies); });
    UserModel* user = UserModel::getInstance();
    deleteButton_ = addTextButton(user->getText("Delete line"), NAV_ROW, &AnalysisScene::onDelete);
    deleteButton_->setAnchorPoint({1, 0});
    deleteButton_->setPosition(W - MARGIN, bottom);
    promoteButton_ = addTextButton(user->getText("Promote"), NAV_ROW, &AnalysisScene::onPromote);
    promoteButton_->setAnchorPoint({1, 0});
    promoteButton_->setPosition(deleteButton_->getBoundingBox().getMinX() - GAP / 2, bottom);
    return bottom + NAV_ROW;
}

float AnalysisScene::addActions(float bottom) {
    UserModel* user = UserModel::getInstance();
    const std::vector<ActionBar::Action> actions = {
        {"copy_btn.png", user->getText("Copy FEN"), [this] { onCopyFen(); }},
        {"copy_btn.png", user->getText("Copy PGN"), [this] { onCopyPgn(); }},
        {"ok_circle_btn.png", user->getText("Save"), [this] { onSave(); }},
        {"next_btn.png", user->getText("Play from here"), [this] { onPlayFromHere(); }},
    };
    auto bar = ActionBar::create(textWidth_, actions);
    bar->setPosition(MARGIN, bottom);
    content_->addChild(bar);
    return bottom + bar->rowHeight();
}
