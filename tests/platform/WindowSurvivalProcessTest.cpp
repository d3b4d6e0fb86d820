// The game in a real window on a virtual X display (Xvfb), ended as a desktop ends it: the close
// button, SIGTERM, SIGINT. The running game is saved with its clock. Skipped where Xvfb or
// xdotool is not installed.
#include "support/ChessProcess.h"

#include "stage/UserDefault.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ChessProcess;

namespace {

bool installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text;
}

struct Stored {
    std::string moves;
    int whiteTime = 0;
};

enum class Ending { CLOSE_BUTTON, SIGTERM_SIGNAL, SIGINT_SIGNAL };

// A virtual X display of its own for each test, and a scratch folder.
class OnVirtualDisplay : public testing::Test {
protected:
    fs::path work, data;
    std::string display;
    pid_t xvfb = -1;

    void SetUp() override {
        if (!installed("Xvfb") || !installed("xdotool") || !installed("python3"))
            GTEST_SKIP() << "needs Xvfb, xdotool and python3";
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        work = fs::path(testing::TempDir()) /
               ("chess-window-" + std::to_string(::getpid()) + "-" + name);
        data = work / "data";
        fs::remove_all(work);
        fs::create_directories(data);
        display = startXvfb();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    }
    // Xvfb picks a free display itself and writes its number once it answers: tests running
    // side by side never share one, and none starts before its display is up.
    std::string startXvfb() {
        int fds[2];
        if (pipe(fds) != 0) return {};
        xvfb = fork();
        if (xvfb == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x800x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&wait, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        return number.empty() ? std::string() : ":" + number;
    }
    void TearDown() override {
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
        if (!work.empty()) fs::remove_all(work);
    }

    // The id of the game's window once it is shown, or "".
    std::string windowId() const {
        const std::string ids =
            output("DISPLAY=" + display + " timeout 20 xdotool search --sync --name '^Chess$'");
        return ids.substr(0, ids.find('\n'));
    }
};

class WindowSurvival : public OnVirtualDisplay, public testing::WithParamInterface<Ending> {
protected:
    Stored stored() const {
        stage::UserDefault store((data / "UserDefault.sqlite").string());
        rapidjson::Document record;
        record.Parse(store.getStringForKey("SAVE_DATA").c_str());
        Stored game;
        if (record.IsObject() && record.HasMember("GAME_STR") && record["GAME_STR"].IsString())
            game.moves = record["GAME_STR"].GetString();
        if (record.IsObject() && record.HasMember("WHITE_REMAIN_TIME_KEY") &&
            record["WHITE_REMAIN_TIME_KEY"].IsInt())
            game.whiteTime = record["WHITE_REMAIN_TIME_KEY"].GetInt();
        return game;
    }
};

TEST_P(WindowSurvival, TheRunningGameIsSavedWithItsClock) {
    {
        // A game with the player to move, stored by a headless run.
        ChessProcess chess({"--headless", "--size", "360x640", "--data-dir", data.string()});
        chess.send({"idle 30", "tap-text Play Computer", "idle 10", "tap 720 2381", "tap-text Play",
                    "idle 10", "tap-square e2", "tap-square e4", "idle 30"});
        chess.closeInput();
        ASSERT_EQ(chess.waitForExit(20s), 0);
    }
    const Stored before = stored();
    ASSERT_EQ(std::count(before.moves.begin(), before.moves.end(), ','), 2) << before.moves;

    // The program's own window loop, as a user starts it; "Play Computer" by a mouse click.
    ChessProcess window({"--data-dir", data.string(), "--window", "360x640"},
                        {"DISPLAY=" + display, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
                         "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                        false, false);
    const std::string window_id = windowId();
    ASSERT_FALSE(window_id.empty()) << "no window";
    // "Play Computer" at design (361, 1547): a quarter of that in pixels, y from the top. Clicked
    // a few times, since loading may take a while on a busy machine; on the game screen the
    // same spot is a square of the computer's side and does nothing.
    for (int click = 0; click < 3; ++click) {
        std::this_thread::sleep_for(2s);
        std::system(
            ("DISPLAY=" + display + " xdotool mousemove --window " + window_id + " 90 253 click 1")
                .c_str());
    }
    std::this_thread::sleep_for(2s); // the resumed clock runs
    switch (GetParam()) {
    case Ending::CLOSE_BUTTON:
        std::system(("DISPLAY=" + display +
                     " python3 '" CHESS_SOURCE_DIR "/tools/close-window.py' " + window_id)
                        .c_str());
        break;
    case Ending::SIGTERM_SIGNAL:
        window.signal(SIGTERM);
        break;
    case Ending::SIGINT_SIGNAL:
        window.signal(SIGINT);
        break;
    }
    EXPECT_EQ(window.waitForExit(10s), 0) << window.errors();
    const Stored after = stored();
    EXPECT_EQ(after.moves, before.moves);
    // Saved while the game ran: its clock has come down by the seconds it showed.
    EXPECT_LT(after.whiteTime, before.whiteTime - 1000);
    EXPECT_GT(after.whiteTime, before.whiteTime - 20000);
}

INSTANTIATE_TEST_SUITE_P(Endings, WindowSurvival,
                         testing::Values(Ending::CLOSE_BUTTON, Ending::SIGTERM_SIGNAL,
                                         Ending::SIGINT_SIGNAL),
                         [](const auto& info) {
                             switch (info.param) {
                             case Ending::CLOSE_BUTTON:
                                 return std::string("CloseButton");
                             case Ending::SIGTERM_SIGNAL:
                                 return std::string("SIGTERM");
                             case Ending::SIGINT_SIGNAL:
                                 return std::string("SIGINT");
                             }
                             return std::string();
                         });

// Wayland comes first where both displays are named; a Wayland display that is not there (a
// variable left behind by another session) leaves the window to X11.
TEST_F(OnVirtualDisplay, AWaylandDisplayThatIsNotThereLeavesTheWindowToX11) {
    ChessProcess window({"--data-dir", data.string(), "--window", "360x640"},
                        {"DISPLAY=" + display, "WAYLAND_DISPLAY=wayland-not-there",
                         "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy",
                         "ASAN_OPTIONS=detect_leaks=0"},
                        false, false);
    EXPECT_FALSE(windowId().empty()) << window.errors();
    window.signal(SIGTERM);
    EXPECT_EQ(window.waitForExit(10s), 0) << window.errors();
}

} // namespace
