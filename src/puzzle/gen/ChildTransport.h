#pragma once
// Starts an engine executable as a child process and talks to it over pipes.
// The child is ended when the object is destroyed. One thread at a time.
#include <string>
#include <sys/types.h>

#include "puzzle/gen/UciTransport.h"

namespace puzzlegen {

class ChildTransport : public UciTransport {
public:
    // A read that waits longer than this counts as a dead engine.
    static constexpr int kReadTimeoutMs = 300000;

    explicit ChildTransport(const std::string& executable);
    ~ChildTransport() override;
    ChildTransport(const ChildTransport&) = delete;
    ChildTransport& operator=(const ChildTransport&) = delete;

    bool running() const { return pid_ > 0; }
    bool send(const std::string& line) override;
    bool readLine(std::string& line) override;

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};

}  // namespace puzzlegen
