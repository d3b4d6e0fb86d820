#include "review/ReviewScene.h"

#include "chess/San.h"
#include "look/Look.h"
#include "shell/FitText.h"
#include "shell/StepButtons.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
constexpr float MARGIN = 40;
constexpr float ANALYSIS_BUTTON_WIDTH = 470;
constexpr float GAP = 24;
// Every button is at least a finger's target high; its text at least a control's smallest.
constexpr float TOP_ROW = look::MIN_TARGET + 8;
constexpr float TITLE_SIZE = 80;
constexpr float STATUS_ROW = look::MIN_TARGET + 8;
constexpr float STATUS_SIZE = 52;
constexpr float GRAPH_HEIGHT = 250;
constexpr float INFO_SIZE = 50;
constexpr float INFO_LINES = 4;
constexpr float OPENING_SIZE = look::MIN_TEXT;
constexpr float NAV_ROW = look::MIN_TARGET;
constexpr float NAV_SPACING = 12;
constexpr float MOVE_LIST_SIZE = 50;
constexpr int MOVE_LIST_LINES = 3;
constexpr float TEXT_BUTTON_SIZE = 60;
constexpr float STATUS_BUTTON_WIDTH = 420;
} // namespace

// Top to bottom: the title row, the status row (progress or accuracies), the graph, the board as
// large as the room left allows, the opening and the words on the move on show, the step buttons,
// the move list.
void ReviewScene::build() {
    removeAllChildren();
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
    if (!readable_) {
        addTopRow(top);
        auto message = stage::Label::createWithTTF(
            UserModel::getInstance()->getText("This game cannot be read."), look::FONT, 64,
            {W - 2 * MARGIN, 0}, stage::TextHAlignment::CENTER);
        message->setPosition(W / 2, H / 2);
        content_->addChild(message);
        return;
    }
    float y = addTopRow(top);
    y = addStatusRow(y);
    graph_ = std::make_unique<review::EvalGraph>(
        W - 2 * MARGIN, GRAPH_HEIGHT, [this](std::size_t position) { showPosition(position); });
    graph_->node()->setPosition(MARGIN, y - GRAPH_HEIGHT);
    content_->addChild(graph_->node());
    y -= GRAPH_HEIGHT + GAP;

    moveList_ = std::make_unique<review::ReviewMoveList>(
        W - 2 * MARGIN, MOVE_LIST_SIZE, MOVE_LIST_LINES,
        [this](std::size_t position) { showPosition(position); });
    moveList_->node()->setPosition(MARGIN, bottom);
    content_->addChild(moveList_->node());
    std::vector<std::string> san;
    {
        chess::Position pos = review_.game().start();
        for (chess::Move move : review_.game().moves()) {
            san.push_back(chess::sanText(pos, move));
            pos.play(move);
        }
    }
    moveList_->setMoves(review_.game().start(), san);
    const float navTop = addNavigation(bottom + moveList_->height() + GAP);
    const float infoHeight = INFO_LINES * INFO_SIZE * 1.3f;

    // The board takes what is left between the graph and the words under it.
    const float room = y - (navTop + GAP + infoHeight + GAP);
    const float side =
        std::clamp(room, 0.3f * review::ReviewBoard::SIDE, review::ReviewBoard::SIDE);
    board_ = std::make_unique<review::ReviewBoard>();
    stage::Sprite* picture = board_->picture();
    board_->setScale(side / review::ReviewBoard::SIDE);
    picture->setAnchorPoint({0.5f, 1});
    picture->setPosition(W / 2, y);
    content_->addChild(picture);
    addInfo(y - side - GAP, W - 2 * MARGIN);
    // A player who had black sees the board from black's side.
    const std::string black = pgn_.tag("Black");
    board_->setTurned(black == "Player");
    showPosition(std::min(current_, review_.plies()));
}

float ReviewScene::addTopRow(float top) {
    const float W = visibleSize_.width;
    auto back = shell::makeTapButton("back_btn.png", [this] { onBack(); });
    back->setScale(TOP_ROW / back->getContentSize().height);
    back->setAnchorPoint({0, 1});
    back->setPosition(MARGIN, top);
    content_->addChild(back);
    auto title = stage::Label::createWithTTF(UserModel::getInstance()->getText("Game Review"),
                                             look::FONT, TITLE_SIZE);
    title->enableBold();
    title->enableShadow(stage::Color4B::BLACK, {2, -2});
    title->setTextColor(look::TEXT);
    title->setPosition(W / 2, top - TOP_ROW / 2);
    content_->addChild(title);
    if (readable_) {
        auto flip = shell::makeTapButton("flip_btn.png", [this] { onFlip(); });
        flip->setScale(TOP_ROW / flip->getContentSize().height);
        flip->setAnchorPoint({1, 1});
        flip->setPosition(W - MARGIN, top);
        content_->addChild(flip);
        // The game on the analysis board, at the position on show.
        auto analysis =
            addTextButton(*content_, UserModel::getInstance()->getText("Analysis board"),
                          {ANALYSIS_BUTTON_WIDTH, look::MIN_TARGET}, &ReviewScene::onAnalysis);
        analysis->setAnchorPoint({1, 0.5f});
        analysis->setPosition(flip->getBoundingBox().getMinX() - GAP,
                              flip->getBoundingBox().getMidY());
        // The title between the back button and that one.
        const float left = back->getBoundingBox().getMaxX() + GAP;
        const float right = analysis->getBoundingBox().getMinX() - GAP;
        title->setPositionX((left + right) / 2);
        shell::fitToWidth(*title, right - left);
    }
    return top - TOP_ROW - GAP;
}

// A wooden text button of the given size, its picture stretched to it.
stage::RefPtr<stage::Button> ReviewScene::addTextButton(stage::Node& parent,
                                                        const std::string& text, stage::Size size,
                                                        void (ReviewScene::*action)()) {
    auto button = shell::makeTapButton("long_button.png", [this, action] { (this->*action)(); });
    button->setContentSize(size);
    button->setTitleText(text);
    button->setTitleFontName(look::FONT);
    button->setTitleFontSize(TEXT_BUTTON_SIZE);
    button->setTitleAlignment(stage::TextHAlignment::CENTER);
    button->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    shell::fitInButton(*button->getTitleLabel(), *button);
    parent.addChild(button);
    return button;
}

// The progress bar and Cancel while the engine works; the accuracies, or a Review button, after.
float ReviewScene::addStatusRow(float top) {
    const float W = visibleSize_.width;
    UserModel* user = UserModel::getInstance();
    statusRow_ = stage::Layer::create();
    statusRow_->setContentSize({W, STATUS_ROW});
    statusRow_->setPosition(0, top - STATUS_ROW);
    content_->addChild(statusRow_);
    progressWidth_ = 0.6f * W;
    progressBar_ = stage::DrawNode::create();
    progressBar_->setPosition(MARGIN, 12);
    statusRow_->addChild(progressBar_);
    statusLabel_ = stage::Label::createWithTTF("", look::FONT, STATUS_SIZE,
                                               {W - 3 * MARGIN - STATUS_BUTTON_WIDTH, 0});
    statusLabel_->setAnchorPoint({0, 0.5f});
    statusLabel_->setPosition(MARGIN, STATUS_ROW / 2 + 8);
    statusLabel_->setTextColor(look::TEXT);
    statusRow_->addChild(statusLabel_);
    const stage::Size size{STATUS_BUTTON_WIDTH, look::MIN_TARGET};
    cancelButton_ =
        addTextButton(*statusRow_, user->getText("Cancel"), size, &ReviewScene::onCancel);
    reviewButton_ =
        addTextButton(*statusRow_, user->getText("Review"), size, &ReviewScene::onStartReview);
    for (stage::Button* button : {cancelButton_.get(), reviewButton_.get()}) {
        button->setAnchorPoint({1, 0.5f});
        button->setPosition(W - MARGIN, STATUS_ROW / 2);
    }
    return top - STATUS_ROW - GAP;
}

float ReviewScene::addNavigation(float bottom) {
    const float W = visibleSize_.width;
    const float x = shell::addStepButtons(*content_, MARGIN, bottom, NAV_SPACING,
                                          [this](int plies) { step(plies); });
    // Next mistake takes the rest of the row.
    const float nextWidth = W - MARGIN - (x - NAV_SPACING + 2 * NAV_SPACING);
    auto next = addTextButton(*content_, UserModel::getInstance()->getText("Next mistake"),
                              {nextWidth, NAV_ROW}, &ReviewScene::onNextMistake);
    next->setAnchorPoint({1, 0});
    next->setPosition(W - MARGIN, bottom);
    return bottom + NAV_ROW;
}

void ReviewScene::addInfo(float top, float width) {
    const float lineHeight = INFO_SIZE * 1.3f;
    auto addLine = [&](float y, float wrap) {
        auto label = stage::Label::createWithTTF("", look::FONT, INFO_SIZE, {wrap, 0});
        label->setAnchorPoint({0, 1});
        label->setPosition(MARGIN, y);
        label->setTextColor(look::TEXT);
        content_->addChild(label);
        return label;
    };
    openingLabel_ = stage::Label::createWithTTF("", look::FONT, OPENING_SIZE);
    openingLabel_->setAnchorPoint({0, 1});
    openingLabel_->setPosition(MARGIN, top);
    openingLabel_->setTextColor(look::TEXT);
    content_->addChild(openingLabel_);
    openingWidth_ = width;
    top -= lineHeight;
    moveLabel_ = addLine(top, 0.75f * width);
    moveLabel_->enableBold();
    evalLabel_ = stage::Label::createWithTTF("", look::FONT, INFO_SIZE);
    evalLabel_->setAnchorPoint({1, 1});
    evalLabel_->setPosition(MARGIN + width, top);
    evalLabel_->setTextColor(look::TEXT);
    evalLabel_->enableBold();
    content_->addChild(evalLabel_);
    lineLabel_ = addLine(top - lineHeight, width);
    betterLabel_ = addLine(top - 2 * lineHeight, width);
}
