#pragma once
// Header only: shared by the tests of the review model and of its screens.
#include "engine/EngineBridge.h"
#include "engine/LineChannel.h"
#include "engine/PositionTracker.h"
#include "engine/UciCommandLine.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An engine that answers each "go" with one scored info line and its best move, as Stockfish
// does, from a script: the score ("cp 35", "mate -2") and line ("e2e4 e7e5") given for the
// position's FEN, else "cp 0" and the first legal move. With holdSearches set a search is
// answered only on answerSearch() or "stop". Thread-safe.
class ScriptedEngine : public engine::LineChannel {
public:
    struct Answer {
        std::string score = "cp 0";
        std::string line; // UCI moves; empty: the first legal move
    };
    std::map<std::string, Answer> script; // by FEN; set before the engine is used
    std::atomic<bool> holdSearches{false};
    std::atomic<bool> ignoresStop{false}; // a held search stays held through "stop"

    bool sendLine(const std::string& line) override;
    engine::ReadResult readLine(std::chrono::milliseconds timeout) override;
    bool alive() const override;
    void close() override;

    std::vector<std::string> received() const;
    int searches() const;
    // Answers the search being held.
    void answerSearch();
    // Ends the engine as a crash would.
    void die();

private:
    void answerLocked();

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> output_;
    std::vector<std::string> received_;
    engine::PositionTracker position_;
    std::string searchMove_;
    bool searching_ = false;
    bool dead_ = false;
    int searches_ = 0;
};

// Makes scripted engines that share one script, and keeps them for the test.
class ScriptedEngines {
public:
    std::map<std::string, ScriptedEngine::Answer> script;
    bool holdSearches = false;
    bool ignoresStop = false;
    bool failToStart = false;
    // Applied to each new engine; index counts from 0.
    std::function<void(ScriptedEngine&, std::size_t index)> configure;

    engine::EngineBridge::ChannelFactory factory();
    std::shared_ptr<ScriptedEngine> last() const;
    std::shared_ptr<ScriptedEngine> at(std::size_t index) const;
    std::size_t started() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<ScriptedEngine>> engines_;
};

// Polls until done() or ten seconds pass; true when done() held.
inline bool eventually(const std::function<bool()>& done);

inline bool ScriptedEngine::sendLine(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (dead_) return false;
    received_.push_back(line);
    if (line == "uci") {
        output_.push_back("id name Scripted");
        output_.push_back("uciok");
    } else if (line == "isready") {
        output_.push_back("readyok");
    } else if (line == "ucinewgame") {
        position_.setStartPosition();
    } else if (line.rfind("position", 0) == 0) {
        const engine::UciCommandLine command = engine::readCommandLine(line);
        engine::PositionTracker next;
        if (command.fen == "startpos" || next.setFen(command.fen)) {
            next.applyMoves(command.moves);
            position_ = next;
        }
    } else if (line.rfind("go", 0) == 0) {
        ++searches_;
        Answer answer;
        if (auto found = script.find(position_.fen()); found != script.end())
            answer = found->second;
        std::string pv = answer.line;
        if (pv.empty()) {
            const std::vector<std::string> legal = position_.legalMoves();
            pv = legal.empty() ? "" : legal.front();
        }
        searchMove_ = pv.empty() ? "(none)" : pv.substr(0, pv.find(' '));
        output_.push_back("info depth 12 seldepth 15 multipv 1 score " + answer.score +
                          " nodes 150000 nps 900000 time 160 pv " + pv);
        searching_ = true;
        if (!holdSearches) answerLocked();
    } else if (line == "stop" && searching_ && !ignoresStop) {
        answerLocked();
    }
    ready_.notify_all();
    return true;
}

inline void ScriptedEngine::answerLocked() {
    searching_ = false;
    output_.push_back("bestmove " + searchMove_);
    ready_.notify_all();
}

inline void ScriptedEngine::answerSearch() {
    std::lock_guard lock(mutex_);
    if (searching_) answerLocked();
}

inline engine::ReadResult ScriptedEngine::readLine(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, timeout, [&] { return dead_ || !output_.empty(); });
    if (dead_) return {engine::ReadStatus::CLOSED, {}};
    if (output_.empty()) return {engine::ReadStatus::TIMEOUT, {}};
    engine::ReadResult result{engine::ReadStatus::LINE, output_.front()};
    output_.pop_front();
    return result;
}

inline bool ScriptedEngine::alive() const {
    std::lock_guard lock(mutex_);
    return !dead_;
}

inline void ScriptedEngine::close() {
    die();
}

inline void ScriptedEngine::die() {
    std::lock_guard lock(mutex_);
    dead_ = true;
    ready_.notify_all();
}

inline std::vector<std::string> ScriptedEngine::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

inline int ScriptedEngine::searches() const {
    std::lock_guard lock(mutex_);
    return searches_;
}

inline engine::EngineBridge::ChannelFactory ScriptedEngines::factory() {
    return [this](std::string& error) -> std::shared_ptr<engine::LineChannel> {
        std::lock_guard lock(mutex_);
        if (failToStart) {
            error = "Cannot execute the chess engine: scripted";
            return nullptr;
        }
        auto engine = std::make_shared<ScriptedEngine>();
        engine->script = script;
        engine->holdSearches = holdSearches;
        engine->ignoresStop = ignoresStop;
        if (configure) configure(*engine, engines_.size());
        engines_.push_back(engine);
        return engine;
    };
}

inline std::shared_ptr<ScriptedEngine> ScriptedEngines::last() const {
    std::lock_guard lock(mutex_);
    return engines_.empty() ? nullptr : engines_.back();
}

inline std::shared_ptr<ScriptedEngine> ScriptedEngines::at(std::size_t index) const {
    std::lock_guard lock(mutex_);
    return index < engines_.size() ? engines_[index] : nullptr;
}

inline std::size_t ScriptedEngines::started() const {
    std::lock_guard lock(mutex_);
    return engines_.size();
}

inline bool eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
