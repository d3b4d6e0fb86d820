#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace stage {
template <class T> class Immortal;
}

namespace engine {

// Starts programs as children that end with this process, however it ends: each child leads a
// process group of its own (so it and whatever it starts can be killed together: kill(-pid)) and
// gets SIGKILL when this process dies. The kernel sends that signal when the thread that forked the
// child ends, so every child is forked by one thread that lasts as long as the process. Any
// thread may call spawn.
class ChildSpawner {
public:
    static ChildSpawner* getInstance();
    ChildSpawner(const ChildSpawner&) = delete;
    ChildSpawner& operator=(const ChildSpawner&) = delete;

    // Runs program (a path) with argv (argv[0] first), standard input and output on fd and
    // standard error to /dev/null. The child's pid, or -1 with error set to why it could not
    // be run.
    pid_t spawn(const std::string& program, const std::vector<std::string>& argv, int fd,
                std::string& error);

private:
    friend class stage::Immortal<ChildSpawner>;
    struct Request {
        const std::string* program = nullptr;
        const std::vector<std::string>* argv = nullptr;
        int fd = -1;
        pid_t child = -1;
        int error = 0; // errno of the failed fork or exec
        bool done = false;
    };

    ChildSpawner();
    void serve();

    std::mutex callers_; // one spawn at a time
    std::mutex mutex_;   // guards request_
    std::condition_variable changed_;
    Request* request_ = nullptr;
    std::thread thread_;
};

} // namespace engine
