#pragma once
#include "engine/LineChannel.h"

#include <atomic>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// The engine as a child process (no shell), spoken to over a socket bound to its standard input
// and output. Owns the process: stop() and the destructor kill it with whatever it started, and
// it dies with this program however that ends (see ChildSpawner). Sending is safe from any
// thread; the reading thread alone reads, starts and stops (or no thread reads while another
// does).
class EngineProcess : public LineChannel {
public:
    EngineProcess() = default;
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;
    ~EngineProcess() override;

    // Starts the program at path, or the one findEngine("") finds, with the given arguments;
    // false with error() set.
    bool start(const std::string& path = "", const std::vector<std::string>& arguments = {});
    // Ends the process at once and waits for it.
    void stop();
    bool restart() { return start(path_, arguments_); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    pid_t pid() const { return pid_; }

    bool sendLine(const std::string& line) override;
    ReadResult readLine(std::chrono::milliseconds timeout) override;
    bool alive() const override;
    void close() override { stop(); }

    // The engine program to run: requested when it is an executable file, otherwise (when
    // requested is empty) "stockfish" on PATH, else /usr/games/stockfish; empty when none. A
    // name is looked for only in the absolute folders of PATH, never in the current one.
    static std::string findEngine(const std::string& requested);

private:
    bool takeBufferedLine(std::string& line);

    mutable std::mutex mutex_; // guards fd_ and pid_ against a send during start or stop
    int fd_ = -1;
    pid_t pid_ = -1;
    std::string path_;
    std::vector<std::string> arguments_;
    std::string error_;
    std::string buffer_; // bytes read but not yet returned as a line; reading thread only
    std::atomic<bool> closed_{false}; // the other end of the socket is gone
};

} // namespace engine
