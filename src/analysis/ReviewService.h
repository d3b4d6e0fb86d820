#pragma once
#include "analysis/GameReview.h"
#include "analysis/ReviewEffort.h"
#include "chess/Pgn.h"
#include "engine/EngineBridge.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace analysis {

class EngineAnalyst;

// A review as the screen sees it: how far it is and what is known so far.
struct ReviewStatus {
    enum class State { Idle, Running, Saving, Done, Cancelled, Failed };
    State state = State::Idle;
    // The game file under review; "" for a game that is kept in no file.
    std::string path;
    // Positions the engine has looked at, of those it must.
    std::size_t done = 0;
    std::size_t total = 0;
    GameReview review;
    // Running: the engine keeps the answer waiting and is being tried again.
    bool stalled = false;
    // Done: the review was written, into savedPath: the game's own file, or a new one in the
    // games folder for a file the game did not write (saveReviewToFile); otherwise saveProblem
    // says why not.
    bool saved = false;
    std::string savedPath;
    std::string saveProblem;
    // Failed: what happened to the engine, and why in a developer's words.
    engine::EngineFault fault = engine::EngineFault::NONE;
    std::string error;
};

// Reviews games in the background, one at a time, on its own thread and its own engine process
// (never the opponent's), so the screens stay responsive and a new game can be started while a
// review runs. Each position gets the effort's node budget. When every position is known the
// review is written where saveReviewToFile puts it, if the file still holds the game; a cancelled
// or failed review leaves every file as it was. Every operation may be called from any thread.
class ReviewService {
public:
    // The process-wide service, never destroyed.
    static ReviewService* getInstance();

    // A service of its own (tests, tools); factory makes the engine channel, by default the
    // one engine::EngineSource gives (shared with the game when they do not run at once). The
    // destructor cancels and joins.
    explicit ReviewService(engine::EngineBridge::ChannelFactory factory = {},
                           ReviewEffort effort = ReviewEffort::fromCores(),
                           engine::EngineBridge::Timeouts timeouts = {});
    ~ReviewService();
    // Cancels the review under way and ends the service's thread and engine for good, as the
    // destructor does, for the service that is never destroyed: at the app's end.
    void shutdown();
    ReviewService(const ReviewService&) = delete;
    ReviewService& operator=(const ReviewService&) = delete;

    // An engine program of its own (tests, tools); empty: the shared engine source's.
    void setEnginePath(const std::string& path);
    // The engine program reviews use ("" for the one found on PATH).
    std::string enginePath() const;
    // Another engine channel for the reviews that start from now on (tests); empty: the
    // shared engine source again.
    void setChannelFactory(engine::EngineBridge::ChannelFactory factory);
    // The channel reviews start now; other short searches of the review's engine use it too.
    engine::EngineBridge::ChannelFactory channelFactory() const;
    // How long the engine of the reviews that start from now on may keep an answer waiting
    // (tests).
    void setTimeouts(const engine::EngineBridge::Timeouts& timeouts);
    const ReviewEffort& effort() const { return effort_; }
    // The threads a review started now runs on.
    int threads() const;

    // Reviews the game of pgn, kept at path ("" when in no file). The evaluations pgn already
    // holds are kept; only the missing ones are asked of the engine. A review under way for
    // another game is cancelled; the same game already under way goes on.
    void start(const std::string& path, const chess::PgnGame& pgn);
    // Stops the review under way and drops what it found; false when there is none (it may
    // have just been written).
    bool cancel();
    ReviewStatus status() const;
    // Changes whenever the status does, so a screen can look each frame at no cost.
    std::uint64_t version() const { return version_; }
    // A review is under way.
    bool busy() const;

private:
    struct Job {
        std::string path;
        GameReview review;
        std::uint64_t id = 0;
    };
    void run();
    void review(Job job);
    void fail(std::uint64_t job, const EngineAnalyst& analyst);
    void setStalled(std::uint64_t job, bool stalled);
    // Under mutex_: the status still tells of this job, and it was not cancelled.
    bool ownsStatusLocked(std::uint64_t job) const;
    // Under mutex_: publishes a change to the screen.
    void changedLocked() { ++version_; }
    engine::EngineBridge::ChannelFactory processFactory();
    // Under mutex_: the engine comes from, and goes back to, engine::EngineSource.
    bool sharedLocked() const { return !ownFactory_ && enginePath_.empty(); }

    ReviewEffort effort_;

    mutable std::mutex mutex_; // guards everything below it
    engine::EngineBridge::Timeouts timeouts_;
    engine::EngineBridge::ChannelFactory factory_;
    bool ownFactory_ = false;
    std::condition_variable wake_;
    std::string enginePath_;
    std::optional<Job> pending_;
    std::uint64_t running_ = 0;   // the id of the job the thread works on; 0 when none
    std::uint64_t statusJob_ = 0; // the id of the job status_ tells of
    std::uint64_t nextId_ = 0;
    ReviewStatus status_;
    bool stopping_ = false;
    std::thread thread_;

    std::atomic<bool> cancelled_{false}; // the running job is to stop
    std::atomic<std::uint64_t> version_{0};
};

} // namespace analysis
