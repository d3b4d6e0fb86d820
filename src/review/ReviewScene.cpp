#include "review/ReviewScene.h"

#include "analysisboard/AnalysisScene.h"

#include "analysis/GameFiles.h"
#include "analysis/ReviewFile.h"
#include "analysis/ReviewPgn.h"
#include "engine/EngineFault.h"
#include "shell/BackKey.h"
#include "shell/ScreenScene.h"
#include "stage/Director.h"
#include "stage/Input.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
using State = analysis::ReviewStatus::State;

bool sameGame(const chess::Game& a, const chess::Game& b) {
    return a.start() == b.start() && a.moves() == b.moves();
}
} // namespace

stage::RefPtr<stage::Scene> ReviewScene::createScene(ReviewSource source) {
    return shell::sceneHolding(create(std::move(source)));
}

stage::RefPtr<ReviewScene> ReviewScene::create(ReviewSource source) {
    auto layer = stage::makeRef<ReviewScene>();
    layer->source_ = std::move(source);
    return layer->init() ? layer : nullptr;
}

ReviewScene::~ReviewScene() {
    if (busyCheck_ >= 0) stage::Director::getInstance()->removeBusyCheck(busyCheck_);
}

bool ReviewScene::init() {
    if (!stage::Layer::init()) return false;
    visibleSize_ = stage::Director::getInstance()->getVisibleSize();
    readable_ = readGame();
    if (readable_) {
        review_ = analysis::reviewOfPgn(pgn_);
        followService();
        if (!analysing_ && !review_.complete()) startReview();
    }
    build();
    // The arrow keys step through the game as the step buttons do.
    shell::onKeys(
        *this, [this] { onBack(); },
        [this](stage::KeyCode key) {
            if (key == stage::KeyCode::LEFT) step(-1);
            if (key == stage::KeyCode::RIGHT) step(1);
        });
    registerBusyCheck();
    if (analysing_) scheduleUpdate();
    return true;
}

// The file when it holds the game (it may hold a review made earlier), else the caller's text.
bool ReviewScene::readGame() {
    std::optional<chess::PgnGame> fromText;
    if (!source_.pgnText.empty()) {
        if (auto read = chess::readPgn(source_.pgnText)) fromText = *read;
    }
    if (!source_.path.empty()) {
        if (auto read = analysis::readPgnFile(source_.path, source_.game)) {
            if (!fromText || sameGame(read->game(), fromText->game())) {
                pgn_ = *read;
                useReviewCopy();
                return true;
            }
        }
    }
    if (!fromText) return false;
    pgn_ = *fromText;
    return true;
}

// A file from elsewhere is never written: its game's review, once made, is in a copy of the
// game's own, which the screen then shows and goes on with.
void ReviewScene::useReviewCopy() {
    if (analysis::isOwnGameFile(source_.path)) return;
    const std::string copy = analysis::findReviewCopy(pgn_);
    if (copy.empty()) return;
    if (auto reviewed = analysis::readPgnFile(copy)) {
        pgn_ = *reviewed;
        source_.path = copy;
    }
}

void ReviewScene::registerBusyCheck() {
    // Scripts wait for a review on screen as they wait for an engine move.
    busyCheck_ = stage::Director::getInstance()->addBusyCheck([this] { return analysing_; });
}

void ReviewScene::startReview() {
    analysis::ReviewService* service = analysis::ReviewService::getInstance();
    service->start(source_.path, pgn_);
    analysing_ = true;
    seenVersion_ = 0;
    followService();
    scheduleUpdate();
}

// Only while a review runs: an idle screen lets a window sleep.
void ReviewScene::update(float) {
    if (analysing_) followService();
    if (!analysing_) unscheduleUpdate();
}

// Takes what the service has found for this game, once per change.
void ReviewScene::followService() {
    analysis::ReviewService* service = analysis::ReviewService::getInstance();
    const std::uint64_t version = service->version();
    if (version == seenVersion_ && seenVersion_ != 0) return;
    seenVersion_ = version;
    const analysis::ReviewStatus status = service->status();
    const bool ours = status.state != State::Idle && status.path == source_.path &&
                      sameGame(status.review.game(), review_.game());
    const bool wasAnalysing = analysing_;
    if (!ours) {
        // Another game's review took the engine; this one stays as its file has it.
        analysing_ = false;
        if (wasAnalysing) review_ = analysis::reviewOfPgn(pgn_);
    } else {
        switch (status.state) {
        case State::Running:
        case State::Saving:
            analysing_ = true;
            review_ = status.review;
            done_ = status.done;
            total_ = status.total;
            stalled_ = status.stalled;
            break;
        case State::Done:
            if (analysing_ && !status.saved && !source_.path.empty()) {
                UserModel* user = UserModel::getInstance();
                showToast(status.saveProblem == analysis::REVIEW_TOO_BIG
                              ? user->getText("The review would make its file too big to open.")
                              : user->getText("The review could not be saved."));
            } else if (analysing_ && status.saved && status.savedPath != source_.path) {
                // The file came from elsewhere and stays as it was.
                showToast(UserModel::getInstance()->getText(
                    "The review is saved as a new game; the file you opened is unchanged."));
            }
            analysing_ = false;
            review_ = status.review;
            break;
        case State::Failed:
            analysing_ = false;
            review_ = analysis::reviewOfPgn(pgn_);
            statusNote_ = UserModel::getInstance()->getText(engine::engineFaultText(
                status.fault == engine::EngineFault::NONE ? engine::EngineFault::CANNOT_START
                                                          : status.fault));
            break;
        case State::Cancelled:
        case State::Idle:
            analysing_ = false;
            review_ = analysis::reviewOfPgn(pgn_);
            break;
        }
    }
    if (moveList_) showPosition(current_);
}

void ReviewScene::onAnalysis() {
    if (leaving_ || !readable_) return;
    if (auto analysis = AnalysisScene::createScene(pgn_, current_))
        stage::Director::getInstance()->pushScene(analysis);
}

void ReviewScene::onBack() {
    if (leaving_) return;
    leaving_ = true;
    // A review under way goes on in the background and is written when it is whole.
    stage::Director::getInstance()->popScene();
}

void ReviewScene::onCancel() {
    if (!analysing_) return;
    if (!analysis::ReviewService::getInstance()->cancel()) {
        followService();
        return;
    }
    analysing_ = false;
    statusNote_.clear();
    review_ = analysis::reviewOfPgn(pgn_);
    showPosition(current_);
}

void ReviewScene::onStartReview() {
    if (analysing_ || !readable_ || review_.complete()) return;
    statusNote_.clear();
    startReview();
    showPosition(current_);
}

void ReviewScene::onFlip() {
    if (board_) board_->setTurned(!board_->isTurned());
}

void ReviewScene::step(int plies) {
    const long target = static_cast<long>(current_) + plies;
    const long last = static_cast<long>(review_.plies());
    showPosition(static_cast<std::size_t>(std::clamp(target, 0L, last)));
}

// The next marked move, from the first one again past the last; a note when there is no other.
void ReviewScene::onNextMistake() {
    if (!readable_) return;
    UserModel* user = UserModel::getInstance();
    const std::optional<std::size_t> ply = review_.nextMarked(current_);
    if (!ply) {
        showToast(user->getText(review_.complete()
                                    ? "No mistakes in this game."
                                    : "The mistakes are marked once the review is done."));
        return;
    }
    if (*ply + 1 == current_) {
        showToast(user->getText("No other mistakes."));
        return;
    }
    const bool wrapped = *ply + 1 < current_;
    showPosition(*ply + 1);
    if (wrapped) showToast(user->getText("Back to the first mistake."));
}

std::vector<analysis::Judgement> ReviewScene::judgements() const {
    std::vector<analysis::Judgement> out;
    for (std::size_t ply = 0; ply < review_.plies(); ++ply)
        out.push_back(review_.verdict(ply).judgement);
    return out;
}

void ReviewScene::relayout() {
    visibleSize_ = stage::Director::getInstance()->getVisibleSize();
    const bool turned = board_ && board_->isTurned();
    build();
    if (board_) board_->setTurned(turned);
}
