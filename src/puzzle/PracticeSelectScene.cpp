#include "puzzle/PracticeSelectScene.h"

#include "look/Look.h"
#include "puzzle/PracticeRefresh.h"
#include "puzzle/PracticeScene.h"
#include "puzzle/PuzzleSelectScene.h"
#include "shell/BackKey.h"
#include "shell/FitText.h"
#include "shell/ScreenScene.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "stage/DrawNode.h"
#include "stage/Sprite.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
constexpr float TITLE_FONT_SIZE = 90;
constexpr float ROW_FONT_SIZE = 62;
constexpr float NOTE_FONT_SIZE = 56;
constexpr float ROW_HEIGHT = 170;
constexpr float BACK_SCALE = 0.55f;
constexpr float MARGIN = 0.05f;
} // namespace

stage::RefPtr<stage::Scene> PracticeSelectScene::createScene(int page) {
    return shell::sceneHolding(create(page));
}

stage::RefPtr<PracticeSelectScene> PracticeSelectScene::create(int page) {
    auto layer = stage::makeRef<PracticeSelectScene>();
    return layer->initWithPage(page) ? layer : nullptr;
}

bool PracticeSelectScene::initWithPage(int page) {
    if (!stage::Layer::init()) return false;
    UserModel* user = UserModel::getInstance();
    training::TrainingRecord& record = user->getTraining();
    if (refreshPractice(record) > 0) user->commitSetting();
    // The newest games' mistakes first, each game's in the order played.
    order_.clear();
    for (std::size_t i = record.practice.size(); i-- > 0;)
        order_.push_back(i);
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return record.practice[a].game > record.practice[b].game;
    });
    for (auto first = order_.begin(); first != order_.end();) {
        auto last = std::find_if(first, order_.end(), [&](std::size_t i) {
            return record.practice[i].game != record.practice[*first].game;
        });
        std::sort(first, last);
        first = last;
    }
    page_ = std::clamp(page, 1, getPageCount());
    build();
    shell::onBackKey(*this, [this] { onBack(); });
    return true;
}

int PracticeSelectScene::getPageCount() const {
    const int rows = static_cast<int>(order_.size());
    return std::max(1, (rows + kRowsPerPage - 1) / kRowsPerPage);
}

void PracticeSelectScene::relayout() {
    removeAllChildren();
    build();
}

void PracticeSelectScene::build() {
    visibleSize_ = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize_);
    addChild(look::makeBackground());
    UserModel* user = UserModel::getInstance();
    const float W = visibleSize_.width;
    const float top = std::min(stage::Director::getInstance()->getSafeAreaRect().getMaxY(),
                               0.98f * visibleSize_.height);
    auto title =
        stage::Label::createWithTTF(user->getText("Practice"), look::FONT, TITLE_FONT_SIZE);
    title->setTextColor({138, 151, 111, 255});
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(W / 2, top);
    addChild(title);
    const float titleHeight = title->getContentSize().height;
    auto back = shell::makeTapButton("back_btn.png", [this] { onBack(); });
    back->setScale(BACK_SCALE);
    back->setAnchorPoint({0, 0.5f});
    back->setPosition(0.02f * W, top - titleHeight / 2);
    addChild(back);

    auto note = stage::Label::createWithTTF(
        user->getText(order_.empty() ? "Review a game: your mistakes and blunders in it come here "
                                       "to be solved again."
                                     : "Find a better move than the one you played."),
        look::FONT, NOTE_FONT_SIZE);
    note->setWidth(0.9f * W);
    note->setAlignment(stage::TextHAlignment::CENTER);
    note->setAnchorPoint({0.5f, 1});
    note->setPosition(W / 2, top - 1.4f * titleHeight);
    addChild(note);
    addRows(note->getBoundingBox().getMinY() - 40);
}

void PracticeSelectScene::addRows(float top) {
    shown_.clear();
    const std::size_t first = static_cast<std::size_t>(page_ - 1) * kRowsPerPage;
    // Rows shrink to fit a short window, the page row under them.
    const float bottom = stage::Director::getInstance()->getSafeAreaRect().getMinY() + 200;
    const float height = std::min(ROW_HEIGHT, (top - bottom) / kRowsPerPage);
    float y = top;
    for (std::size_t n = first; n < order_.size() && n < first + kRowsPerPage; ++n) {
        y -= height;
        shown_.push_back(order_[n]);
        addRow(order_[n], y);
    }
    if (getPageCount() > 1) addPageRow(top - kRowsPerPage * height - 40);
}

void PracticeSelectScene::addRow(std::size_t index, float y) {
    const float W = visibleSize_.width;
    const training::PracticePosition& p = UserModel::getInstance()->getTraining().practice[index];
    // The game's date from its file name ("2027-01-01_15-30-12_computer.pgn").
    const std::string date = p.game.size() >= 10 ? p.game.substr(0, 10) : p.game;
    auto row = shell::makeTapButton("empty_btn.png", [this, index] { openPosition(index); });
    const stage::Size image = row->getContentSize();
    row->setScale(0.9f * W / image.width, 0.9f * ROW_HEIGHT / image.height);
    row->setAnchorPoint({0, 0});
    row->setPosition(MARGIN * W, y);
    row->setName("PRACTICE_ROW");
    addChild(row);
    auto text = stage::Label::createWithTTF(p.moveLabel + "   " + date, look::FONT, ROW_FONT_SIZE);
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(MARGIN * W + 110, y + 0.45f * ROW_HEIGHT);
    shell::fitToWidth(*text, 0.8f * W - 110);
    addChild(text);
    const stage::Vec2 mark(MARGIN * W + 50, y + 0.45f * ROW_HEIGHT);
    if (p.solved) {
        auto check = stage::Sprite::create("single_check.png");
        check->setName("PRACTICE_SOLVED");
        check->setPosition(mark);
        addChild(check);
    } else {
        auto dot = stage::DrawNode::create();
        dot->drawDot(mark, 16,
                     p.tried ? stage::Color4F{0.95f, 0.62f, 0.2f, 1}
                             : stage::Color4F{1, 1, 1, 0.25f});
        addChild(dot);
    }
}

void PracticeSelectScene::addPageRow(float y) {
    const float W = visibleSize_.width;
    auto left = shell::makeTapButton("left_wood_btn.png",
                                     [this] { turnPage(page_ <= 1 ? getPageCount() : page_ - 1); });
    left->setAnchorPoint({0.5f, 1});
    left->setPosition(0.25f * W, y);
    addChild(left);
    auto right = shell::makeTapButton(
        "right_wood_btn.png", [this] { turnPage(page_ >= getPageCount() ? 1 : page_ + 1); });
    right->setAnchorPoint({0.5f, 1});
    right->setPosition(0.75f * W, y);
    addChild(right);
    auto count = stage::Label::createWithTTF(
        std::to_string(page_) + "/" + std::to_string(getPageCount()), look::FONT, 70);
    count->setAnchorPoint({0.5f, 0.5f});
    count->setPosition(W / 2, y - left->getContentSize().height / 2);
    addChild(count);
}

void PracticeSelectScene::turnPage(int page) {
    page_ = std::clamp(page, 1, getPageCount());
    relayout();
}

void PracticeSelectScene::openPosition(std::size_t index) {
    stage::Director* director = stage::Director::getInstance();
    if (director->isSceneChangePending()) return;
    director->replaceScene(PracticeScene::createScene(index, page_));
}

void PracticeSelectScene::onBack() {
    stage::Director* director = stage::Director::getInstance();
    if (director->isSceneChangePending()) return;
    UserModel::getInstance()->commitSetting();
    director->replaceScene(PuzzleSelectScene::createScene());
}
