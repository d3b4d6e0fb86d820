#include "FakeEngine.h"

#include "engine/UciCommandLine.h"

#include <thread>

using namespace engine;

bool FakeEngine::sendLine(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (dead_) return false;
    received_.push_back(line);
    if (ignoreEverything) return true;
    auto answer = [&](std::string text) { output_.push_back(std::move(text)); };
    if (line == "uci") {
        answer("id name Fake");
        for (const std::string& option : options)
            answer(option);
        answer("uciok");
    } else if (line == "isready") {
        answer("readyok");
    } else if (line == "ucinewgame") {
        position_.setStartPosition();
    } else if (line.rfind("position", 0) == 0) {
        const UciCommandLine command = readCommandLine(line);
        PositionTracker next;
        if (command.fen == "startpos" || next.setFen(command.fen)) {
            next.applyMoves(command.moves);
            position_ = next;
        }
    } else if (line.rfind("go", 0) == 0) {
        searching_ = true;
        const std::vector<std::string> legal = position_.legalMoves();
        searchMove_ = !bestMove.empty() ? bestMove : legal.empty() ? "(none)" : legal.front();
        answer("info depth 1 seldepth 1 multipv 1 score cp 12 nodes 20 pv " + searchMove_);
        if (!holdSearches) {
            searching_ = false;
            answer("bestmove " + searchMove_ + (ponder.empty() ? "" : " ponder " + ponder));
        }
    } else if (line == "stop" && searching_ && !ignoresStop) {
        searching_ = false;
        answer("bestmove " + searchMove_);
    }
    ready_.notify_all();
    return true;
}

void FakeEngine::say(const std::string& line) {
    std::lock_guard lock(mutex_);
    output_.push_back(line);
    ready_.notify_all();
}

void FakeEngine::answerSearch() {
    std::lock_guard lock(mutex_);
    if (!searching_) return;
    searching_ = false;
    output_.push_back("bestmove " + searchMove_ + (ponder.empty() ? "" : " ponder " + ponder));
    ready_.notify_all();
}

ReadResult FakeEngine::readLine(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (chatters && searching_ && output_.empty()) {
        ready_.wait_for(lock, std::chrono::milliseconds(1), [&] { return dead_; });
        if (!dead_) return {ReadStatus::LINE, "info depth 1 score cp 0 nodes 1 pv " + searchMove_};
    }
    ready_.wait_for(lock, timeout, [&] { return dead_ || !output_.empty(); });
    if (dead_) return {ReadStatus::CLOSED, {}};
    if (floods) return {ReadStatus::OVERLONG, {}};
    if (output_.empty()) return {ReadStatus::TIMEOUT, {}};
    ReadResult result{ReadStatus::LINE, output_.front()};
    output_.pop_front();
    return result;
}

bool FakeEngine::alive() const {
    std::lock_guard lock(mutex_);
    return !dead_;
}

std::vector<std::string> FakeEngine::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void FakeEngine::die() {
    std::lock_guard lock(mutex_);
    dead_ = true;
    ready_.notify_all();
}

EngineBridge::ChannelFactory FakeEngineFactory::factory() {
    return [this](std::string& error) -> std::shared_ptr<LineChannel> {
        std::lock_guard lock(mutex_);
        if (failFrom >= 0 && engines_.size() >= static_cast<std::size_t>(failFrom)) {
            error = "Cannot execute the chess engine: fake";
            return nullptr;
        }
        auto fake = std::make_shared<FakeEngine>();
        if (configure) configure(*fake, engines_.size());
        engines_.push_back(fake);
        return fake;
    };
}

std::shared_ptr<FakeEngine> FakeEngineFactory::engine(std::size_t index) const {
    std::lock_guard lock(mutex_);
    return index < engines_.size() ? engines_[index] : nullptr;
}

std::size_t FakeEngineFactory::started() const {
    std::lock_guard lock(mutex_);
    return engines_.size();
}

bool waitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
