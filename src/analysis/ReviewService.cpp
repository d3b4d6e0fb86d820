#include "analysis/ReviewService.h"

#include "analysis/EngineAnalyst.h"
#include "analysis/ReviewFile.h"
#include "analysis/ReviewPgn.h"
#include "engine/EngineProcess.h"
#include "engine/EngineSource.h"
#include "stage/Immortal.h"

namespace analysis {

namespace {
bool sameGame(const chess::Game& a, const chess::Game& b) {
    return a.start() == b.start() && a.moves() == b.moves();
}

std::size_t enginePositions(const GameReview& review) {
    std::size_t count = 0;
    for (std::size_t position = 0; position <= review.plies(); ++position)
        count += review.needsEngine(position);
    return count;
}

std::size_t engineDone(const GameReview& review) {
    std::size_t count = 0;
    for (std::size_t position = 0; position <= review.plies(); ++position)
        count += review.needsEngine(position) && review.eval(position).has_value();
    return count;
}
} // namespace

ReviewService* ReviewService::getInstance() {
    static stage::Immortal<ReviewService> service;
    return &service.get();
}

ReviewService::ReviewService(engine::EngineBridge::ChannelFactory factory, ReviewEffort effort,
                             engine::EngineBridge::Timeouts timeouts)
    : effort_(effort), timeouts_(timeouts), ownFactory_(factory != nullptr) {
    factory_ = factory ? std::move(factory) : processFactory();
}

ReviewService::~ReviewService() {
    shutdown();
}

void ReviewService::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        cancelled_ = true;
        pending_.reset();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

engine::EngineBridge::ChannelFactory ReviewService::processFactory() {
    return [this](std::string& error) -> std::shared_ptr<engine::LineChannel> {
        std::string path;
        {
            std::lock_guard lock(mutex_);
            path = enginePath_;
        }
        auto process = std::make_shared<engine::EngineProcess>();
        if (process->start(path)) return process;
        error = process->error();
        return nullptr;
    };
}

void ReviewService::setEnginePath(const std::string& path) {
    std::lock_guard lock(mutex_);
    enginePath_ = path;
}

std::string ReviewService::enginePath() const {
    std::lock_guard lock(mutex_);
    return enginePath_;
}

void ReviewService::setChannelFactory(engine::EngineBridge::ChannelFactory factory) {
    std::lock_guard lock(mutex_);
    ownFactory_ = factory != nullptr;
    factory_ = factory ? std::move(factory) : processFactory();
}

engine::EngineBridge::ChannelFactory ReviewService::channelFactory() const {
    std::lock_guard lock(mutex_);
    // The shared source's engine, on one thread with a small hash: a hint's or a practice
    // move's short search.
    if (sharedLocked())
        return engine::EngineSource::getInstance()->factory([] {
            return engine::EngineLoad{1, 8};
        });
    return factory_;
}

int ReviewService::threads() const {
    return effort_.threads != ReviewEffort::FROM_CORES
               ? effort_.threads
               : ReviewEffort::threadsFor(engine::EngineSource::getInstance()->cores());
}

void ReviewService::setTimeouts(const engine::EngineBridge::Timeouts& timeouts) {
    std::lock_guard lock(mutex_);
    timeouts_ = timeouts;
}

void ReviewService::start(const std::string& path, const chess::PgnGame& pgn) {
    GameReview review = reviewOfPgn(pgn);
    {
        std::lock_guard lock(mutex_);
        const bool underWay = status_.state == ReviewStatus::State::Running ||
                              status_.state == ReviewStatus::State::Saving;
        if (underWay && status_.path == path && sameGame(status_.review.game(), review.game()))
            return;
        // Whatever runs now is for another game: it stops at its next step.
        if (running_ != 0) cancelled_ = true;
        status_ = ReviewStatus{};
        status_.state = ReviewStatus::State::Running;
        status_.path = path;
        status_.total = enginePositions(review);
        status_.done = engineDone(review);
        status_.review = review;
        pending_ = Job{path, std::move(review), ++nextId_};
        statusJob_ = pending_->id;
        if (!thread_.joinable() && !stopping_) thread_ = std::thread(&ReviewService::run, this);
        changedLocked();
    }
    wake_.notify_all();
}

bool ReviewService::cancel() {
    std::lock_guard lock(mutex_);
    if (status_.state != ReviewStatus::State::Running) return false;
    cancelled_ = true;
    pending_.reset();
    status_.state = ReviewStatus::State::Cancelled;
    changedLocked();
    return true;
}

ReviewStatus ReviewService::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

bool ReviewService::busy() const {
    std::lock_guard lock(mutex_);
    return status_.state == ReviewStatus::State::Running ||
           status_.state == ReviewStatus::State::Saving;
}

void ReviewService::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
            if (stopping_) return;
            job = std::move(*pending_);
            pending_.reset();
            running_ = job.id;
            cancelled_ = false;
        }
        review(std::move(job));
        std::lock_guard lock(mutex_);
        running_ = 0;
    }
}

bool ReviewService::ownsStatusLocked(std::uint64_t job) const {
    return statusJob_ == job && !cancelled_;
}

void ReviewService::fail(std::uint64_t job, const EngineAnalyst& analyst) {
    std::lock_guard lock(mutex_);
    if (!ownsStatusLocked(job)) return;
    status_.state = ReviewStatus::State::Failed;
    status_.stalled = false;
    status_.fault = analyst.fault();
    status_.error = analyst.error();
    changedLocked();
}

void ReviewService::setStalled(std::uint64_t job, bool stalled) {
    std::lock_guard lock(mutex_);
    if (!ownsStatusLocked(job) || status_.stalled == stalled) return;
    status_.stalled = stalled;
    changedLocked();
}

void ReviewService::review(Job job) {
    ReviewEffort effort = effort_;
    effort.threads = threads();
    engine::EngineBridge::ChannelFactory factory;
    engine::EngineBridge::HandBack handBack;
    engine::EngineBridge::Timeouts timeouts;
    {
        std::lock_guard lock(mutex_);
        factory = factory_;
        timeouts = timeouts_;
        if (sharedLocked()) {
            engine::EngineSource* source = engine::EngineSource::getInstance();
            const engine::EngineLoad wanted{effort.threads, effort.hashMb};
            factory = source->factory([wanted] { return wanted; });
            handBack = source->handBack();
        }
    }
    std::optional<EngineAnalyst> analyst;
    for (std::size_t position = 0; position <= job.review.plies(); ++position) {
        if (!job.review.needsEngine(position) || job.review.eval(position)) continue;
        if (cancelled_) return;
        if (!analyst) {
            analyst.emplace(factory, effort, timeouts, handBack);
            if (!analyst->start()) return fail(job.id, *analyst);
        }
        std::optional<PositionEval> eval =
            analyst->evaluate(job.review.game(), position, cancelled_,
                              [this, &job](bool stalled) { setStalled(job.id, stalled); });
        if (!eval) {
            if (cancelled_) return;
            return fail(job.id, *analyst);
        }
        job.review.setEval(position, *eval);
        std::lock_guard lock(mutex_);
        if (!ownsStatusLocked(job.id)) return;
        status_.review.setEval(position, std::move(*eval));
        ++status_.done;
        changedLocked();
    }
    // The engine is not needed for the writing.
    analyst.reset();
    {
        std::lock_guard lock(mutex_);
        if (!ownsStatusLocked(job.id)) return;
        status_.state = ReviewStatus::State::Saving;
        changedLocked();
    }
    std::string problem;
    std::string savedPath;
    const bool saved = saveReviewToFile(job.path, job.review, problem, &savedPath);
    std::lock_guard lock(mutex_);
    if (statusJob_ != job.id) return;
    status_.state = ReviewStatus::State::Done;
    status_.saved = saved;
    status_.savedPath = savedPath;
    status_.saveProblem = saved ? "" : problem;
    changedLocked();
}

} // namespace analysis
