// The real program with the real assets and a fresh data folder each run: the time from process
// start to the first frame of the main menu, and the peak memory of the process through the
// end-to-end tour of every screen. Headless always; in a window too when a display is there
// (bench/window_goals.sh runs them under Xvfb), side by side with a bare SDL2 window that opens
// and draws as the game does, timed until its first frame is on the screen (goals: the first
// menu frame within 3x the bare window's first frame, a peak under 100 MiB), and with the game
// of an earlier build (CHESS_EARLIER_BUILD=DIR) when one is named.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string CHESS = CHESS_BINARY_DIR "/chess";
const std::string BARE_WINDOW = CHESS_BINARY_DIR "/bench/bare_window";
const std::string WINDOW_SIZE = "360x640";
const std::string TOUR = CHESS_SOURCE_DIR "/tests/e2e/app_tour.script";

fs::path freshDataFolder() {
    static int runs = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("chess-bench-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A running chess process with its standard input and output as pipes.
struct Child {
    pid_t pid = -1;
    FILE* in = nullptr;
    FILE* out = nullptr;
};

Child spawn(const std::string& program, const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    Child child;
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    child.in = fdopen(toChild[1], "w");
    child.out = fdopen(fromChild[0], "r");
    return child;
}

Child spawnChess(const std::vector<std::string>& args) {
    return spawn(CHESS, args);
}

// Seconds from spawning until the program answers its first line ("ok"), or -1.
double secondsToFirstAnswer(const std::string& program, const std::vector<std::string>& args,
                            const char* commands, Child& child) {
    const auto start = std::chrono::steady_clock::now();
    child = spawn(program, args);
    if (commands) {
        std::fputs(commands, child.in);
        std::fflush(child.in);
    }
    char line[64] = {};
    if (!std::fgets(line, sizeof line, child.out) || std::string(line) != "ok\n") return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Waits for the child; its peak resident memory in bytes, or -1 when it failed.
long finish(Child& child) {
    if (child.in) fclose(child.in);
    if (child.out) fclose(child.out);
    int status = 0;
    rusage usage{};
    if (child.pid < 0 || wait4(child.pid, &status, 0, &usage) < 0) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss * 1024L;
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path data = freshDataFolder();
        const auto start = std::chrono::steady_clock::now();
        Child child = spawnChess({"--headless", "--data-dir", data.string(), "--script", "-"});
        // The idle answer comes once the menu has replaced the loading screen and been drawn.
        std::fputs("idle 30\nexpect-scene MenuScene\n", child.in);
        std::fflush(child.in);
        char idle[64] = {}, scene[64] = {};
        const bool answered = std::fgets(idle, sizeof idle, child.out) != nullptr;
        const auto end = std::chrono::steady_clock::now();
        const bool sceneAnswered = std::fgets(scene, sizeof scene, child.out) != nullptr;
        const long peak = finish(child);
        fs::remove_all(data);
        if (!answered || !sceneAnswered || std::string(idle) != "ok\n" ||
            std::string(scene) != "ok\n" || peak < 0) {
            state.SkipWithError("the program did not reach the menu");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PeakMemoryThroughTheTour(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        const fs::path data = freshDataFolder();
        Child child = spawnChess({"--headless", "--data-dir", data.string(), "--script", TOUR});
        peak = finish(child);
        fs::remove_all(data);
        if (peak < 0) {
            state.SkipWithError("the tour failed");
            return;
        }
    }
    state.counters["peak_MB"] = double(peak) / (1024 * 1024);
}
BENCHMARK(BM_PeakMemoryThroughTheTour)->Unit(benchmark::kMillisecond)->Iterations(1);

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Each iteration starts a bare SDL2 window and the game's window one after the other, so both
// see the same machine; the time is the game's, the ratio is against the bare window.
void BM_WindowFirstFrameAgainstABareSdlWindow(benchmark::State& state) {
    if (!hasDisplay()) {
        state.SkipWithError("no display (run bench/window_goals.sh)");
        return;
    }
    // An earlier build's game beside this one, on the same machine at the same time.
    const char* earlierBuild = std::getenv("CHESS_EARLIER_BUILD");
    const std::string earlier =
        earlierBuild && *earlierBuild ? std::string(earlierBuild) + "/chess" : "";
    const auto menuSeconds = [](const std::string& program) {
        const fs::path data = freshDataFolder();
        Child chess;
        const double seconds = secondsToFirstAnswer(
            program, {"--window", WINDOW_SIZE, "--data-dir", data.string(), "--script", "-"},
            "idle 30\n", chess);
        finish(chess);
        fs::remove_all(data);
        return seconds;
    };
    double bare = 0, game = 0, before = 0;
    for (auto _ : state) {
        Child yardstick;
        const double b = secondsToFirstAnswer(BARE_WINDOW, {WINDOW_SIZE}, nullptr, yardstick);
        finish(yardstick);
        const double g = menuSeconds(CHESS);
        const double e = earlier.empty() ? 0 : menuSeconds(earlier);
        if (b < 0 || g < 0 || e < 0) {
            state.SkipWithError("a window did not come up");
            return;
        }
        bare += b;
        game += g;
        before += e;
        state.SetIterationTime(g);
    }
    state.counters["bare_ms"] = 1000 * bare / double(state.iterations());
    state.counters["ratio"] = game / bare;
    if (!earlier.empty()) {
        state.counters["earlier_ms"] = 1000 * before / double(state.iterations());
        state.counters["earlier_ratio"] = before / bare;
    }
}
BENCHMARK(BM_WindowFirstFrameAgainstABareSdlWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The tour's commands go in one by one: its checks of the loading screen's dots are paced for
// headless frames, and a window loads faster than they wait.
void BM_PeakMemoryThroughTheTourInAWindow(benchmark::State& state) {
    if (!hasDisplay()) {
        state.SkipWithError("no display (run bench/window_goals.sh)");
        return;
    }
    long peak = 0;
    int failed = 0;
    for (auto _ : state) {
        const fs::path data = freshDataFolder();
        Child child =
            spawnChess({"--window", WINDOW_SIZE, "--data-dir", data.string(), "--script", "-"});
        std::FILE* tour = std::fopen(TOUR.c_str(), "r");
        char line[512];
        while (tour && std::fgets(line, sizeof line, tour))
            std::fputs(line, child.in);
        if (tour) std::fclose(tour);
        std::fclose(child.in);
        child.in = nullptr;
        failed = 0;
        while (std::fgets(line, sizeof line, child.out))
            if (std::string(line).rfind("error:", 0) == 0) ++failed;
        peak = finish(child);
        fs::remove_all(data);
        if (peak < 0) {
            state.SkipWithError("the tour failed");
            return;
        }
    }
    state.counters["peak_MiB"] = double(peak) / (1024 * 1024);
    state.counters["failed_steps"] = failed;
}
BENCHMARK(BM_PeakMemoryThroughTheTourInAWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
