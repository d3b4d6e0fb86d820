#include "analysisboard/AnalysisScene.h"

#include "analysis/EngineLineText.h"
#include "analysis/LiveAnalysis.h"
#include "analysis/OpeningNames.h"
#include "look/Look.h"
#include "shell/FitText.h"
#include "stage/Actions.h"
#include "stage/Sequence.h"
#include "user/UserModel.h"

namespace {
constexpr const char* TOAST_NAME = "TOAST";
} // namespace

void AnalysisScene::showPlace() {
    const chess::Position& position = tree_.position();
    view_->show(position);
    view_->markLastMove(tree_.lastMove());
    input_->enable(position, [this](chess::Move move) { play(move); });
    const chess::Game game = tree_.gameHere();
    const chess::Opening* opening =
        analysis::OpeningNames::getInstance()->reached(game, game.moves().size());
    openingText_ = opening ? opening->eco + "  " + opening->name : "";
    openingLabel_->setScale(1);
    openingLabel_->setString(openingText_);
    shell::fitToWidth(*openingLabel_, textWidth_);
    moveList_->show(tree_.entries());
    promoteButton_->setVisible(tree_.inVariation());
    deleteButton_->setVisible(tree_.inVariation());
    if (isRunning()) analysis::LiveAnalysis::getInstance()->watch(game);
}

void AnalysisScene::showEngineLines() {
    if (!engineStatus_) return;
    const analysis::LiveLines lines = analysis::LiveAnalysis::getInstance()->lines();
    UserModel* user = UserModel::getInstance();
    // Lines of another position (the last one's, still coming) are not shown.
    const bool current = lines.position == tree_.position();
    std::string status;
    switch (lines.state) {
    case analysis::LiveLines::State::Off:
    case analysis::LiveLines::State::Starting:
        status = user->getText("The engine is starting…");
        break;
    case analysis::LiveLines::State::Thinking:
        status = user->getText("The engine is thinking…");
        break;
    case analysis::LiveLines::State::Done:
        status = user->getText("Engine lines");
        break;
    case analysis::LiveLines::State::NoEngine:
        status = user->getText("No engine could be started.");
        break;
    }
    if (current && lines.lines.empty() && lines.state == analysis::LiveLines::State::Done)
        status = user->getText("No legal move here.");
    engineStatus_->setString(status);
    for (std::size_t i = 0; i < engineRows_.size(); ++i) {
        stage::Label& row = *engineRows_[i];
        row.setScale(1);
        const bool shown = current && i < lines.lines.size() && !lines.lines[i].moves.empty();
        row.setString(shown ? analysis::engineLineText(lines.position, lines.lines[i]) : "");
        shell::fitToWidth(row, textWidth_);
    }
}

void AnalysisScene::showToast(const std::string& text) {
    content_->removeChildrenByName(TOAST_NAME);
    auto label = stage::Label::createWithTTF(text, look::FONT, 56, {0.8f * visibleSize_.width, 0},
                                             stage::TextHAlignment::CENTER);
    label->setTextColor({255, 214, 110, 255});
    const stage::Size size = label->getContentSize();
    auto toast = stage::LayerColor::create({24, 12, 4, 230}, size.width + 80, size.height + 40);
    toast->setName(TOAST_NAME);
    label->setPosition(toast->getContentSize().width / 2, toast->getContentSize().height / 2);
    toast->addChild(label);
    const stage::Rect box = view_->picture()->getBoundingBox();
    toast->setPosition(0.5f * (visibleSize_.width - toast->getContentSize().width),
                       box.getMidY() - 0.5f * toast->getContentSize().height);
    content_->addChild(toast, 10);
    toast->runAction(stage::Sequence::create(
        stage::DelayTime::create(2.5f), stage::FadeOut::create(0.5f), stage::RemoveSelf::create()));
}
