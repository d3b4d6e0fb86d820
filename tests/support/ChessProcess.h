#pragma once
// The real chess program as a child process driven step by step (--script -): commands go to
// its standard input, answers come back line by line, and the test can signal it or kill it
// the way a desktop, a user's Ctrl+C or the kernel would. Without a script it runs its own
// window loop, as a user starts it.
#include "support/EnglishLocale.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

class ChessProcess {
public:
    // Starts CHESS_BINARY_DIR/chess with these arguments, after "--script -"; env entries are
    // "NAME=value" added to (or, with an empty value, removed from) the test's environment.
    // With asNobody, a test that runs as root starts the program as the unprivileged user
    // "nobody", for whom file permissions hold (root writes into a read-only folder).
    explicit ChessProcess(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& env = {}, bool asNobody = false,
                          bool withScript = true) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
                close(fd);
            // English unless the test asks for another locale.
            useEnglishLocale();
            for (const std::string& entry : env) {
                const size_t eq = entry.find('=');
                const std::string name = entry.substr(0, eq);
                if (eq + 1 >= entry.size())
                    unsetenv(name.c_str());
                else
                    setenv(name.c_str(), entry.c_str() + eq + 1, 1);
            }
            if (asNobody && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
                _exit(126);
            std::vector<std::string> all{CHESS_BINARY_DIR "/chess"};
#ifdef CHESS_TEST_EMULATOR
            // A cross build's game runs under qemu-user, as its tests do.
            if (*CHESS_TEST_EMULATOR) all.insert(all.begin(), CHESS_TEST_EMULATOR);
#endif
            all.insert(all.end(), arguments.begin(), arguments.end());
            if (withScript) {
                all.push_back("--script");
                all.push_back("-");
            }
            std::vector<char*> argv;
            for (std::string& a : all)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        stdin_ = in[1];
        stdout_ = fdopen(out[0], "r");
        stderr_ = err[0];
    }

    ~ChessProcess() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        closeInput();
        if (stdout_) fclose(stdout_);
        if (stderr_ >= 0) close(stderr_);
    }
    ChessProcess(const ChessProcess&) = delete;
    ChessProcess& operator=(const ChessProcess&) = delete;

    bool started() const {
        return pid_ > 0;
    }
    pid_t pid() const {
        return pid_;
    }

    // Sends the commands and reads every line up to the answer of the last one ("ok" or
    // "error: ..."), which ends the returned text; "" when the program stopped answering.
    std::string send(const std::vector<std::string>& commands) {
        std::string text;
        for (const std::string& command : commands) {
            const std::string line = command + "\n";
            if (write(stdin_, line.data(), line.size()) != ssize_t(line.size())) return {};
            for (;;) {
                char buffer[4096];
                if (!stdout_ || !fgets(buffer, sizeof buffer, stdout_)) return {};
                const std::string answer = buffer;
                text += answer;
                if (answer == "ok\n" || answer.rfind("error: ", 0) == 0) break;
            }
        }
        return text;
    }

    // Sends lines without waiting for their answers (a command still running when a signal
    // comes).
    void sendWithoutWaiting(const std::string& lines) {
        if (write(stdin_, lines.data(), lines.size()) != ssize_t(lines.size())) return;
    }

    void signal(int number) {
        kill(pid_, number);
    }
    void closeInput() {
        if (stdin_ >= 0) close(stdin_);
        stdin_ = -1;
    }

    // The exit status, or nothing when the program was still running after the wait (it is then
    // killed) or ended by a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int raw = 0;
        while (waitpid(pid_, &raw, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &raw, 0);
                status_ = -1;
                return std::nullopt;
            }
            usleep(10'000);
        }
        status_ = raw;
        if (!WIFEXITED(raw)) return std::nullopt;
        return WEXITSTATUS(raw);
    }

    // The signal that ended the program, once waitForExit saw it end; 0 when it exited.
    int endingSignal() const {
        return status_ && *status_ >= 0 && WIFSIGNALED(*status_) ? WTERMSIG(*status_) : 0;
    }

    // What the program wrote on stderr; read after it has ended.
    std::string errors() {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while (stderr_ >= 0 && (n = read(stderr_, buffer, sizeof buffer)) > 0)
            text.append(buffer, size_t(n));
        return text;
    }

private:
    static constexpr uid_t kNobody = 65534;
    pid_t pid_ = -1;
    int stdin_ = -1;
    FILE* stdout_ = nullptr;
    int stderr_ = -1;
    std::optional<int> status_;
};

} // namespace testsupport
