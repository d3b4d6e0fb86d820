#include "puzzle/PracticeScene.h"

#include "chess/Fen.h"
#include "chess/Uci.h"
#include "look/Look.h"
#include "puzzle/PracticeSelectScene.h"
#include "shell/BackKey.h"
#include "shell/ScreenScene.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "stage/DrawNode.h"
#include "training/PracticeEngine.h"
#include "training/PracticeSearch.h"
#include "user/UserModel.h"

#include <utility>

namespace {
constexpr float TITLE_FONT_SIZE = 60;
constexpr float MESSAGE_FONT_SIZE = 60;
constexpr float GAP = 24;
constexpr int SHOW_TAG = 65535;
const stage::Color4F SHOW_COLOR{0.62352943f, 0.79607844f, 0.7411765f, 1.0f};
} // namespace

stage::RefPtr<stage::Scene> PracticeScene::createScene(std::size_t index, int listPage) {
    return shell::sceneHolding(create(index, listPage));
}

stage::RefPtr<PracticeScene> PracticeScene::create(std::size_t index, int listPage) {
    auto layer = stage::makeRef<PracticeScene>();
    return layer->initWith(index, listPage) ? layer : nullptr;
}

PracticeScene::~PracticeScene() {
    if (match) match->abandon();
}

training::PracticePosition& PracticeScene::position() {
    return UserModel::getInstance()->getTraining().practice[index_];
}

bool PracticeScene::initWith(std::size_t index, int listPage) {
    if (!stage::Layer::init()) return false;
    const training::TrainingRecord& record = UserModel::getInstance()->getTraining();
    if (index >= record.practice.size()) return false;
    auto start = chess::readFen(record.practice[index].fen);
    if (!start) return false;
    index_ = index;
    listPage_ = listPage;
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    addBackground();
    scaleContentForTablet();
    preloadMoveSounds();
    createView();
    const chess::Color mover = start->sideToMove();
    view->setBlackAtBottom(mover == chess::Color::Black);
    startMatch(chess::Game(*start), MODE_PUZZLE, ~mover);
    // One move to find: the judge decides, and nothing after it is asked for.
    match->setLine([this](const chess::Game& game, chess::Move move) {
        return game.moves().empty() && judge(move);
    });
    match->seat(mover, &person);
    match->seat(~mover, nullptr);
    match->begin();
    addControls();
    shell::onBackKey(*this, [this] { onBack(); });
    scheduleUpdate(UpdateMode::WHEN_AWAKE);
    return true;
}

void PracticeScene::relayout() {
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    removeChild(background.get());
    removeChild(contentLayer.get());
    addBackground();
    scaleContentForTablet();
    placeBoard();
    addControls();
}

void PracticeScene::update(float) {
    pollCheck();
    followRecord();
}

void PracticeScene::addControls() {
    for (const auto& button : buttons_)
        button->removeFromParent();
    buttons_.clear();
    if (title_) title_->removeFromParent();
    if (messageLabel_) messageLabel_->removeFromParent();
    UserModel* user = UserModel::getInstance();
    const float W = visibleSize.width;
    const stage::Rect board = view->picture()->getBoundingBox();
    const training::PracticePosition& p = position();
    title_ = stage::Label::createWithTTF(
        user->getText("Find a better move than") + " " + p.moveLabel, look::FONT, TITLE_FONT_SIZE);
    title_->setWidth(0.92f * W);
    title_->setAlignment(stage::TextHAlignment::CENTER);
    title_->setAnchorPoint({0.5f, 0});
    title_->setPosition(W / 2, board.getMaxY() + 2 * GAP);
    addChild(title_);

    messageLabel_ = stage::Label::createWithTTF(message_, look::FONT, MESSAGE_FONT_SIZE);
    messageLabel_->setName(MESSAGE_NAME);
    messageLabel_->setAnchorPoint({0.5f, 1});
    messageLabel_->setWidth(0.92f * W);
    messageLabel_->setAlignment(stage::TextHAlignment::CENTER);
    messageLabel_->setPosition(W / 2, board.getMinY() - GAP);
    addChild(messageLabel_);

    const std::pair<const char*, void (PracticeScene::*)()> actions[] = {
        {"back_btn.png", &PracticeScene::onBack},
        {"hint_btn.png", &PracticeScene::onShow},
        {"next_btn.png", &PracticeScene::onNext},
    };
    const float y = board.getMinY() - GAP - 2.4f * MESSAGE_FONT_SIZE;
    for (int i = 0; i < 3; ++i) {
        auto action = actions[i].second;
        auto button = shell::makeTapButton(actions[i].first, [this, action] { (this->*action)(); });
        button->setAnchorPoint({0.5f, 1});
        button->setScale(0.8f);
        button->setPosition(W * (0.25f + 0.25f * static_cast<float>(i)), y);
        addChild(button);
        buttons_.push_back(button);
    }
}

void PracticeScene::say(const std::string& key) {
    message_ = UserModel::getInstance()->getText(key);
    if (messageLabel_) messageLabel_->setString(message_);
}

void PracticeScene::setEngine(std::unique_ptr<training::PracticeEngine> engine) {
    testEngine_ = std::move(engine);
    search_.reset();
}

// The best move and the move played are known; any other is refused for now and weighed by the
// engine on its worker thread, and played once the engine accepts it.
bool PracticeScene::judge(chess::Move move) {
    if (approved_ == move) {
        approved_.reset();
        return true;
    }
    if (checking_) {
        quietRefusal_ = true;
        return false;
    }
    const std::string uci = chess::uciText(move);
    bool needsEngine = false;
    lastAnswer_ = training::judgePracticeMove(position(), uci, [&needsEngine](const std::string&) {
        needsEngine = true;
        return std::optional<double>();
    });
    if (!needsEngine) return lastAnswer_ == training::PracticeAnswer::Accepted;
    // The review's engine, started at the first move that needs it.
    if (!search_)
        search_ = testEngine_ ? std::make_unique<training::PracticeSearch>(std::move(testEngine_))
                              : std::make_unique<training::PracticeSearch>();
    search_->askWinAfter(position().fen, uci);
    checking_ = move;
    quietRefusal_ = true;
    return false;
}

void PracticeScene::pollCheck() {
    if (!checking_ || !search_) return;
    std::optional<training::PracticeSearch::Answer> answer = search_->take();
    if (!answer) return;
    const chess::Move move = *std::exchange(checking_, std::nullopt);
    lastAnswer_ = training::judgePracticeMove(
        position(), chess::uciText(move), [&answer](const std::string&) { return answer->win; });
    if (lastAnswer_ != training::PracticeAnswer::Accepted) {
        refused();
        return;
    }
    approved_ = move;
    if (!match->play(move)) approved_.reset();
}

bool PracticeScene::isScreenBusy() const {
    return BoardScreen::isScreenBusy() || checking_.has_value();
}

void PracticeScene::onMoveMade(const chess::Transition& transition) {
    BoardScreen::onMoveMade(transition);
    if (solved_) return;
    solved_ = true;
    training::PracticePosition& p = position();
    // Solved only when found unaided in this attempt; a later clean attempt still solves it.
    if (clean_) p.solved = true;
    UserModel::getInstance()->commitSetting();
    say(clean_ ? "Well done!" : "That is a good move.");
}

void PracticeScene::onMoveRefused(const chess::Transition& transition) {
    BoardScreen::onMoveRefused(transition);
    if (std::exchange(quietRefusal_, false)) {
        if (checking_) say("Checking…");
        return;
    }
    refused();
}

void PracticeScene::refused() {
    if (lastAnswer_ == training::PracticeAnswer::Unknown) {
        say("This move could not be checked: no engine.");
        return;
    }
    clean_ = false;
    training::PracticePosition& p = position();
    if (!p.solved) p.tried = true;
    UserModel::getInstance()->commitSetting();
    say("Incorrect Move!");
}

// Marks the best move's squares; a position shown so is no longer solved unaided.
void PracticeScene::onShow() {
    stage::Sprite* picture = view->picture();
    if (picture->getChildByTag(SHOW_TAG)) return;
    training::PracticePosition& p = position();
    auto start = chess::readFen(p.fen);
    if (!start) return;
    auto best = chess::parseUci(*start, p.best);
    if (!best) return;
    auto marks = stage::DrawNode::create();
    for (chess::Square square : {best->from(), best->to()}) {
        const stage::Vec2 c = view->centre(square);
        const stage::Vec2 half(board::BoardView::SQUARE / 2, board::BoardView::SQUARE / 2);
        marks->drawSolidRect(c - half, c + half, SHOW_COLOR);
    }
    marks->setTag(SHOW_TAG);
    picture->addChild(marks);
    if (solved_) return;
    clean_ = false;
    if (!p.solved) {
        p.tried = true;
        UserModel::getInstance()->commitSetting();
    }
}

void PracticeScene::onNext() {
    stage::Director* director = stage::Director::getInstance();
    if (leaving || director->isSceneChangePending()) return;
    const auto& list = UserModel::getInstance()->getTraining().practice;
    for (std::size_t step = 1; step <= list.size(); ++step) {
        const std::size_t next = (index_ + step) % list.size();
        if (!list[next].solved && next != index_) {
            leaving = true;
            director->replaceScene(createScene(next, listPage_));
            return;
        }
    }
    say("Every position is solved.");
}

void PracticeScene::onBack() {
    stage::Director* director = stage::Director::getInstance();
    if (leaving || director->isSceneChangePending()) return;
    if (input && input->closePromotion()) return;
    leaving = true;
    UserModel::getInstance()->commitSetting();
    director->replaceScene(PracticeSelectScene::createScene(listPage_));
}
