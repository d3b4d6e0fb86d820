#pragma once
#include "engine/EngineBridge.h"
#include "engine/LineChannel.h"
#include "engine/PositionTracker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A scripted engine behind a line channel: answers "uci" and "isready" like Stockfish, and a
// "go" with "bestmove" at once, or only when answerSearch() or "stop" comes when holdSearches
// is set. The move is bestMove when set, otherwise the first legal move of the position it was
// sent ("(none)" when there is none). Thread-safe.
class FakeEngine : public engine::LineChannel {
public:
    std::string bestMove;
    std::string ponder = "e7e5";
    std::atomic<bool> holdSearches{false};
    std::atomic<bool> ignoreEverything{false}; // a hung engine
    std::atomic<bool> floods{false};           // output without a line break, without end
    std::atomic<bool> chatters{false};         // info lines during a held search, without end
    std::atomic<bool> ignoresStop{false};      // "stop" does not end a held search
    std::vector<std::string> options;          // "option name ..." lines listed after "uci"

    bool sendLine(const std::string& line) override;
    engine::ReadResult readLine(std::chrono::milliseconds timeout) override;
    bool alive() const override;
    void close() override { die(); }

    std::vector<std::string> received() const;
    // Ends the fake as a crash would: reads give CLOSED, sends fail.
    void die();
    // Answers the search that is being held.
    void answerSearch();
    void say(const std::string& line);

private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> output_;
    std::vector<std::string> received_;
    // The move for the search under way, and the position the engine was last given.
    std::string searchMove_;
    engine::PositionTracker position_;
    bool dead_ = false;
    bool searching_ = false;
};

// Hands out fakes and keeps them, so a test can reach every engine the bridge started.
class FakeEngineFactory {
public:
    std::function<void(FakeEngine&, std::size_t index)> configure; // applied to each new fake
    int failFrom = -1; // the start from which no engine comes up

    engine::EngineBridge::ChannelFactory factory();
    std::shared_ptr<FakeEngine> engine(std::size_t index) const;
    std::size_t started() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<FakeEngine>> engines_;
};

// Polls until done() or five seconds pass; true when done() held.
bool waitUntil(const std::function<bool()>& done);
