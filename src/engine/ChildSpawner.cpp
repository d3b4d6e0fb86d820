#include "engine/ChildSpawner.h"

#include "stage/Immortal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {
// In the child, between fork and exec: async-signal-safe calls only, since the parent has other
// threads whose locks may be held. Never returns.
[[noreturn]] void becomeChild(pid_t parent, const char* program, char* const* argv, int fd,
                              int report) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent died before the line above: nobody would kill this child.
    if (getppid() != parent) _exit(127);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (dup2(fd, STDIN_FILENO) < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    execve(program, argv, environ);
    const int error = errno;
    while (write(report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    _exit(127);
}

pid_t forkChild(const std::string& program, const std::vector<std::string>& argv, int fd,
                int& error) {
    std::vector<char*> args;
    for (const std::string& argument : argv)
        args.push_back(const_cast<char*>(argument.c_str()));
    args.push_back(nullptr);
    // Closed on exec: the child writes its errno here only when exec fails.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        return -1;
    }
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) becomeChild(parent, program.c_str(), args.data(), fd, report[1]);
    error = errno;
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return -1;
    }
    // Also here, so the group exists before anyone can signal it.
    setpgid(child, child);
    int failed = 0;
    ssize_t n;
    while ((n = read(report[0], &failed, sizeof failed)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof failed)) {
        waitpid(child, nullptr, 0);
        error = failed;
        return -1;
    }
    return child;
}
} // namespace

ChildSpawner* ChildSpawner::getInstance() {
    static stage::Immortal<ChildSpawner> spawner;
    return &spawner.get();
}

ChildSpawner::ChildSpawner() : thread_(&ChildSpawner::serve, this) {}

void ChildSpawner::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return request_ && !request_->done; });
        Request& request = *request_;
        request.child = forkChild(*request.program, *request.argv, request.fd, request.error);
        request.done = true;
        changed_.notify_all();
    }
}

pid_t ChildSpawner::spawn(const std::string& program, const std::vector<std::string>& argv, int fd,
                          std::string& error) {
    std::lock_guard one(callers_);
    Request request{&program, &argv, fd};
    std::unique_lock lock(mutex_);
    request_ = &request;
    changed_.notify_all();
    changed_.wait(lock, [&] { return request.done; });
    request_ = nullptr;
    if (request.child < 0) error = std::strerror(request.error);
    return request.child;
}

} // namespace engine
