#include "analysisboard/AnalysisScene.h"

#include "analysis/AnalysisFile.h"
#include "analysis/LiveAnalysis.h"
#include "chess/Fen.h"
#include "game/ResumeRecord.h"
#include "game/SelectGameScene.h"
#include "shell/BackKey.h"
#include "shell/ConfirmPopUp.h"
#include "shell/ScreenScene.h"
#include "stage/Clipboard.h"
#include "stage/Director.h"
#include "user/UserModel.h"

stage::RefPtr<stage::Scene> AnalysisScene::createScene(chess::PgnGame game, std::size_t plies) {
    return shell::sceneHolding(create(std::move(game), plies));
}

stage::RefPtr<stage::Scene> AnalysisScene::createScene(const chess::Position& start) {
    return createScene(chess::pgnOfGame(chess::Game(start), {{"Event", "Analysis"}}, "*"), 0);
}

stage::RefPtr<AnalysisScene> AnalysisScene::create(chess::PgnGame game, std::size_t plies) {
    auto layer = stage::makeRef<AnalysisScene>(std::move(game), plies);
    return layer->init() ? layer : nullptr;
}

AnalysisScene::AnalysisScene(chess::PgnGame game, std::size_t plies) : tree_(std::move(game)) {
    for (std::size_t i = 0; i < plies && tree_.forward(); ++i) {
    }
}

AnalysisScene::~AnalysisScene() = default;

bool AnalysisScene::init() {
    if (!stage::Layer::init()) return false;
    visibleSize_ = stage::Director::getInstance()->getVisibleSize();
    build();
    // The arrow keys step as the step buttons do; Home and End go to either end.
    shell::onKeys(
        *this,
        [this] {
            if (input_ && input_->closePromotion()) return;
            onBack();
        },
        [this](stage::KeyCode key) {
            if (key == stage::KeyCode::LEFT) step(-1);
            if (key == stage::KeyCode::RIGHT) step(1);
            if (key == stage::KeyCode::HOME) step(-10000);
            if (key == stage::KeyCode::END) step(10000);
        });
    return true;
}

void AnalysisScene::onEnter() {
    stage::Layer::onEnter();
    scheduleUpdate();
    // Scripts wait for the engine's first line of the position on show, as for an engine move.
    busyCheck_ = stage::Director::getInstance()->addBusyCheck([this] { return awaitingLines(); });
    // The engine starts with the first position it is asked about, on its own thread.
    analysis::LiveAnalysis::getInstance()->watch(tree_.gameHere());
}

void AnalysisScene::onExit() {
    if (busyCheck_ >= 0) stage::Director::getInstance()->removeBusyCheck(busyCheck_);
    busyCheck_ = -1;
    analysis::LiveAnalysis::getInstance()->leave();
    stage::Layer::onExit();
}

void AnalysisScene::relayout() {
    visibleSize_ = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize_);
    build();
}

void AnalysisScene::update(float) {
    const std::uint64_t version = analysis::LiveAnalysis::getInstance()->version();
    if (version == seenVersion_) return;
    seenVersion_ = version;
    showEngineLines();
}

void AnalysisScene::onBack() {
    if (leaving_) return;
    leaving_ = true;
    stage::Director::getInstance()->popScene();
}

void AnalysisScene::onFlip() {
    turned_ = !turned_;
    view_->setBlackAtBottom(turned_);
    showPlace();
}

void AnalysisScene::onCopyFen() {
    stage::Clipboard::getInstance()->setText(chess::writeFen(tree_.position()));
    showToast(UserModel::getInstance()->getText("FEN copied"));
}

void AnalysisScene::onCopyPgn() {
    stage::Clipboard::getInstance()->setText(chess::writePgn(tree_.pgn()));
    showToast(UserModel::getInstance()->getText("PGN copied"));
}

void AnalysisScene::onSave() {
    std::string reason;
    UserModel* user = UserModel::getInstance();
    if (analysis::saveAnalysis(tree_.pgn(), savedPath_, reason))
        showToast(user->getText("The analysis is saved in your games."));
    else
        showToast(user->getText("The analysis could not be saved."));
}

void AnalysisScene::onPlayFromHere() {
    if (leaving_) return;
    UserModel* user = UserModel::getInstance();
    if (!resume::isLive(user->getGameStr(), user->getGameStartFen())) {
        playFromHere();
        return;
    }
    auto confirm = ConfirmPopUp::create();
    addChild(confirm);
    confirm->setPopUpDelegate(this);
    confirm->setYesType(CONFIRM_NEW_GAME);
    confirm->addInfo(user->getText("New Match"),
                     user->getText("A game waits to be resumed. Start a new one from here?"),
                     false);
    confirm->appear();
}

void AnalysisScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    if (button == BTN_NEW_GAME) playFromHere();
}

void AnalysisScene::playFromHere() {
    if (leaving_) return;
    // The set-up screen shows the position it is given when it is made.
    UserModel* user = UserModel::getInstance();
    user->setGameMode(MODE_VS_COMPUTER);
    user->setCustomFen(chess::writeFen(tree_.position()));
    auto setup = SelectGameScene::createScene();
    if (!setup) return;
    leaving_ = true;
    // The set-up screen takes the place of every screen that led here; none of them comes
    // back (a game screen below would take the position for its own).
    stage::Director::getInstance()->replaceAllScenes(setup);
}

void AnalysisScene::onPromote() {
    if (tree_.promote()) showPlace();
}

void AnalysisScene::onDelete() {
    if (tree_.removeVariation()) showPlace();
}

void AnalysisScene::step(int plies) {
    bool moved = false;
    for (int i = 0; i < plies && tree_.forward(); ++i)
        moved = true;
    for (int i = 0; i > plies && tree_.back(); --i)
        moved = true;
    if (moved) showPlace();
}

void AnalysisScene::play(chess::Move move) {
    tree_.play(move);
    showPlace();
}

void AnalysisScene::goTo(const analysis::TreePath& path) {
    if (tree_.goTo(path)) showPlace();
}

bool AnalysisScene::awaitingLines() const {
    const analysis::LiveLines lines = analysis::LiveAnalysis::getInstance()->lines();
    using State = analysis::LiveLines::State;
    if (lines.state == State::Starting) return true;
    return lines.state == State::Thinking &&
           (lines.lines.empty() || !(lines.position == tree_.position()));
}

std::array<std::string, 3> AnalysisScene::engineTexts() const {
    std::array<std::string, 3> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (engineRows_[i]) texts[i] = engineRows_[i]->getString();
    return texts;
}
