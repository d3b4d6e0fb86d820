#include "review/ReviewScene.h"

#include "analysis/OpeningNames.h"
#include "look/Look.h"
#include "review/MarkColour.h"
#include "review/ReviewTexts.h"
#include "shell/FitText.h"
#include "stage/Actions.h"
#include "stage/Sequence.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
constexpr std::size_t SHOWN_LINE_PLIES = 6;
constexpr stage::Color4F BAR_BACK{0.1f, 0.06f, 0.03f, 1};
constexpr stage::Color4F BAR_FILL{0.95f, 0.72f, 0.25f, 1};
constexpr float BAR_HEIGHT = 16;
constexpr const char* TOAST_NAME = "TOAST";

constexpr stage::Color4B BEST{140, 220, 120, 255};

stage::Color4B judgementColour(analysis::Judgement judgement) {
    if (judgement == analysis::Judgement::Best) return BEST;
    return markColour(judgement).value_or(look::TEXT);
}
} // namespace

void ReviewScene::showPosition(std::size_t position) {
    if (!readable_ || !board_) return;
    current_ = std::min(position, review_.plies());
    const chess::Game& game = review_.game();
    std::optional<chess::Move> last;
    if (current_ > 0) last = game.moves()[current_ - 1];
    board_->show(game.positionAt(current_), last, arrowMove());
    graph_->show(review_, current_);
    moveList_->show(judgements(), current_);
    showInfo();
    showStatus();
}

// After a marked move, the better move the text names, from the position before it; else the
// engine's best move where the game stands.
std::optional<chess::Move> ReviewScene::arrowMove() const {
    if (current_ > 0 && analysis::isMarked(review_.verdict(current_ - 1).judgement)) {
        if (const auto& earlier = review_.eval(current_ - 1); earlier && !earlier->line.empty())
            return earlier->line.front();
    }
    if (const auto& eval = review_.eval(current_); eval && !eval->line.empty())
        return eval->line.front();
    return std::nullopt;
}

// The opening reached; "3... Nf6?? Blunder" and the score after it; what was better; the
// engine's line from here.
void ReviewScene::showInfo() {
    UserModel* user = UserModel::getInstance();
    const chess::Game& game = review_.game();
    const chess::Opening* opening = analysis::OpeningNames::getInstance()->reached(game, current_);
    openingLabel_->setScale(1);
    openingLabel_->setString(opening ? opening->eco + "  " + opening->name : "");
    shell::fitToWidth(*openingLabel_, openingWidth_);
    const auto& eval = review_.eval(current_);
    evalLabel_->setString(eval ? review::scoreText(eval->score) : "");
    betterLabel_->setString("");
    if (current_ == 0) {
        moveLabel_->setString(user->getText("Start position"));
        moveLabel_->setTextColor(look::TEXT);
    } else {
        const std::size_t ply = current_ - 1;
        const analysis::MoveVerdict verdict = review_.verdict(ply);
        const chess::Position& before = game.positionAt(ply);
        std::string text = review::numberedMove(before, game.moves()[ply]) +
                           analysis::judgementSuffix(verdict.judgement);
        const std::string name = review::judgementText(verdict.judgement);
        if (!name.empty()) text += "  " + name;
        moveLabel_->setString(text);
        moveLabel_->setTextColor(judgementColour(verdict.judgement));
        const auto& earlier = review_.eval(ply);
        if (analysis::isMarked(verdict.judgement) && earlier && !earlier->line.empty())
            betterLabel_->setString(user->getText("Better") + ": " +
                                    review::numberedMove(before, earlier->line.front()));
    }
    lineLabel_->setString("");
    if (!eval || eval->line.empty()) return;
    // As much of the line as one row holds.
    const float oneRow = 1.5f * lineLabel_->getFontSize();
    for (std::size_t plies = SHOWN_LINE_PLIES; plies > 0; --plies) {
        lineLabel_->setString(user->getText("Best line") + ": " +
                              review::numberedLine(game.positionAt(current_), eval->line, plies));
        if (lineLabel_->getContentSize().height <= oneRow) break;
    }
}

void ReviewScene::showStatus() {
    UserModel* user = UserModel::getInstance();
    progressBar_->clear();
    cancelButton_->setVisible(analysing_);
    const bool complete = review_.complete();
    reviewButton_->setVisible(!analysing_ && !complete);
    if (analysing_) {
        // The notice of a stalled engine takes the bar's room as well.
        if (stalled_) {
            statusLabel_->setString(
                user->getText("The computer player is not answering. Trying again..."));
            return;
        }
        const float share =
            total_ == 0 ? 0 : static_cast<float>(done_) / static_cast<float>(total_);
        progressBar_->drawSolidRect({0, 0}, {progressWidth_, BAR_HEIGHT}, BAR_BACK);
        progressBar_->drawSolidRect({0, 0}, {progressWidth_ * share, BAR_HEIGHT}, BAR_FILL);
        statusLabel_->setString(user->getText("Analysing") + "… " +
                                std::to_string(static_cast<int>(share * 100)) + "%");
        return;
    }
    if (!complete) {
        statusLabel_->setString(statusNote_.empty() ? user->getText("Not reviewed") : statusNote_);
        return;
    }
    statusLabel_->setString(user->getText("Accuracy") + ": " + user->getText("White") + " " +
                            review::percentText(review_.accuracy(chess::Color::White)) + "   " +
                            user->getText("Black") + " " +
                            review::percentText(review_.accuracy(chess::Color::Black)));
}

// A short note over the board that fades by itself.
void ReviewScene::showToast(const std::string& text) {
    content_->removeChildrenByName(TOAST_NAME);
    auto label = stage::Label::createWithTTF(text, look::FONT, 56, {0.8f * visibleSize_.width, 0},
                                             stage::TextHAlignment::CENTER);
    label->setTextColor({255, 214, 110, 255});
    const stage::Size size = label->getContentSize();
    auto toast = stage::LayerColor::create({24, 12, 4, 230}, size.width + 80, size.height + 40);
    toast->setName(TOAST_NAME);
    label->setPosition(toast->getContentSize().width / 2, toast->getContentSize().height / 2);
    toast->addChild(label);
    const stage::Rect box = board_->picture()->getBoundingBox();
    toast->setPosition(0.5f * (visibleSize_.width - toast->getContentSize().width),
                       box.getMidY() - 0.5f * toast->getContentSize().height);
    content_->addChild(toast, 10);
    toast->runAction(stage::Sequence::create(
        stage::DelayTime::create(2.5f), stage::FadeOut::create(0.5f), stage::RemoveSelf::create()));
}
