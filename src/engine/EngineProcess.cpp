#include "engine/EngineProcess.h"

#include "engine/ChildSpawner.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

namespace {
constexpr const char* DEFAULT_ENGINE = "/usr/games/stockfish";

bool isExecutableFile(const std::string& path) {
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

std::string searchPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string folders = path;
    std::size_t begin = 0;
    while (begin <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', begin), folders.size());
        const std::string folder = folders.substr(begin, end - begin);
        // An empty or relative entry names whatever the current folder is: never searched.
        if (!folder.empty() && folder[0] == '/' && isExecutableFile(folder + "/" + name))
            return folder + "/" + name;
        begin = end + 1;
    }
    return {};
}
} // namespace

std::string EngineProcess::findEngine(const std::string& requested) {
    if (!requested.empty()) {
        if (requested.find('/') == std::string::npos) return searchPath(requested);
        return isExecutableFile(requested) ? requested : std::string();
    }
    std::string found = searchPath("stockfish");
    if (found.empty() && isExecutableFile(DEFAULT_ENGINE)) found = DEFAULT_ENGINE;
    return found;
}

EngineProcess::~EngineProcess() {
    stop();
}

bool EngineProcess::start(const std::string& path, const std::vector<std::string>& arguments) {
    stop();
    const std::string program = findEngine(path);
    path_ = path;
    arguments_ = arguments;
    if (program.empty()) {
        error_ = path.empty() ? "Cannot execute the chess engine: no stockfish on PATH or at " +
                                    std::string(DEFAULT_ENGINE)
                              : "Cannot execute the chess engine: " + path;
        return false;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error_ = std::string("Cannot execute the chess engine: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments_.begin(), arguments_.end());
    std::string why;
    const pid_t child = ChildSpawner::getInstance()->spawn(program, argv, ends[1], why);
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        error_ = "Cannot execute the chess engine " + program + ": " + why;
        return false;
    }
    std::lock_guard lock(mutex_);
    fd_ = ends[0];
    pid_ = child;
    buffer_.clear();
    error_.clear();
    closed_ = false;
    return true;
}

void EngineProcess::stop() {
    std::lock_guard lock(mutex_);
    if (pid_ > 0) {
        // Its group: whatever the engine started goes with it.
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
    pid_ = -1;
    fd_ = -1;
}

bool EngineProcess::sendLine(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (fd_ < 0) return false;
    const std::string text = line + "\n";
    std::size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL: a dead engine gives an error here instead of SIGPIPE.
        const ssize_t n = send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool EngineProcess::takeBufferedLine(std::string& line) {
    const std::size_t end = buffer_.find('\n');
    if (end == std::string::npos) return false;
    line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

ReadResult EngineProcess::readLine(std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    ReadResult result;
    for (;;) {
        if (takeBufferedLine(result.line)) {
            result.status = ReadStatus::LINE;
            return result;
        }
        int fd;
        {
            std::lock_guard lock(mutex_);
            fd = fd_;
        }
        if (fd < 0) return {ReadStatus::CLOSED, {}};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0) return {ReadStatus::TIMEOUT, {}};
        pollfd waitFor{fd, POLLIN, 0};
        const int ready = poll(&waitFor, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return {ReadStatus::TIMEOUT, {}};
        char chunk[4096];
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            closed_ = true;
            return {ReadStatus::CLOSED, {}};
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
        if (buffer_.size() > kMaxLineBytes && buffer_.find('\n') == std::string::npos) {
            buffer_.clear();
            return {ReadStatus::OVERLONG, {}};
        }
    }
}

bool EngineProcess::alive() const {
    std::lock_guard lock(mutex_);
    if (pid_ <= 0 || closed_) return false;
    // WNOWAIT leaves the exit status for stop() to collect.
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

} // namespace engine
