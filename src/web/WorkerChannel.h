#pragma once
#include "engine/LineChannel.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace web {

// The engine in a Web Worker (stockfish.js), behind the same line interface as the desktop's
// child process: the bridge's restarts, time-outs and faults hold as they are. The page's main
// thread owns the Worker; lines from it arrive there (deliver) and wait here for the reading
// thread; sending may come from any thread and is posted to the main thread. A Worker that
// fails to load or throws closes the channel, as a dying process does.
class WorkerChannel : public engine::LineChannel {
public:
    // A new Worker running the page's engine script; null with error set when none can start.
    static std::shared_ptr<engine::LineChannel> start(std::string& error);

    ~WorkerChannel() override;
    bool sendLine(const std::string& line) override;
    engine::ReadResult readLine(std::chrono::milliseconds timeout) override;
    bool alive() const override;
    void close() override;

    // From the page's main thread: a line the Worker posted, or its end.
    void deliver(std::string line);
    void fail();

private:
    explicit WorkerChannel(int id) : id_(id) {}

    const int id_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::string> lines_;
    bool closed_ = false;
};

} // namespace web
