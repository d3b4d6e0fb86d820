// Runs the real chess program headless, as automation and users do.
#include "stage/Image.h"
#include "support/EnglishLocale.h"
#include "support/SilentDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testsupport::ENGLISH_LOCALE;

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class HostProcess : public testing::Test {
protected:
    fs::path work;

    void SetUp() override {
        work = fs::path(testing::TempDir()) /
               ("chess-host-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    // Runs chess in the work folder with `input` on stdin; paths here never hold quotes.
    Outcome run(const std::string& arguments, const std::string& input = "",
                const std::string& env = "") {
        std::ofstream(work / "stdin.txt") << input;
        // The time limit only keeps a hung program from stalling the suite.
        std::string command = "cd '" + work.string() + "' && " + ENGLISH_LOCALE + env +
                              " timeout 120 '" CHESS_BINARY_DIR "/chess' " + arguments +
                              " <stdin.txt >stdout.txt 2>stderr.txt";
        int raw = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = readFile(work / "stdout.txt");
        outcome.err = readFile(work / "stderr.txt");
        return outcome;
    }

    Outcome runHeadless(const std::string& script, const std::string& input = "") {
        return run("--headless --size 360x640 --data-dir data --script " + script, input);
    }

    void writeScript(const std::string& name, const std::string& text) {
        std::ofstream(work / name) << text;
    }
};

bool near(stage::Color4B c, int r, int g, int b) {
    return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8;
}

TEST_F(HostProcess, ShotWritesTheRealFrameAtTheHeadlessSize) {
    writeScript("s.txt", "wait 1\nshot a.png\n");
    Outcome o = runHeadless("s.txt");
    ASSERT_EQ(o.status, 0) << o.err;
    stage::Image image;
    std::string error;
    ASSERT_TRUE(image.loadFromFile((work / "a.png").string(), &error)) << error;
    EXPECT_EQ(image.getWidth(), 360);
    EXPECT_EQ(image.getHeight(), 640);
    // The gradient runs from the top right to the bottom left.
    EXPECT_TRUE(near(image.getPixel(359, 0), 17, 5, 1));
    EXPECT_TRUE(near(image.getPixel(0, 639), 86, 52, 13));
    int bright = 0;
    for (int y = 280; y < 360; ++y)
        for (int x = 0; x < 360; ++x)
            bright += image.getPixel(x, y).r > 200;
    EXPECT_GT(bright, 50) << "the splash picture should be drawn across the middle";
}

// A desktop starts "chess FILE" for a game file: the game starts as usual and says the file
// stays unopened.
// A file the desktop passes that is not there: the game starts and says so on the menu.
TEST_F(HostProcess, AFileFromTheDesktopThatIsNotThereIsSaidOnTheMenu) {
    Outcome o =
        run("--headless --size 360x640 --data-dir data '/nonexistent/Game 1.pgn' --script -",
            "idle 30\nexpect-scene MenuScene\n"
            "expect-text This file cannot be opened: Game 1.pgn\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "ok\nok\nok\n");
}

TEST_F(HostProcess, StdinAnswersEveryCommandAfterItsOutput) {
    Outcome o = runHeadless("-", "expect-text Loading\n"
                                 "bogus 1\n"
                                 "\n"
                                 "expect-scene MenuScene\n"
                                 "tap-square e2\n"
                                 "wait 0.01\n"
                                 "expect-text loading\n"
                                 "dump\n"
                                 "kill\n"
                                 "expect-text Loading\n");
    ASSERT_EQ(o.status, 0) << o.err;
    std::istringstream lines(o.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    ASSERT_GE(got.size(), 8u) << o.out;
    EXPECT_EQ(got[0], "ok");
    EXPECT_EQ(got[1], "error: unknown command \"bogus\"");
    EXPECT_EQ(got[2], "error: the running scene is LoadingScene, not MenuScene");
    EXPECT_EQ(got[3], "error: no board");
    EXPECT_EQ(got[4], "ok");
    EXPECT_EQ(got[5], "error: no visible text \"loading\"");
    EXPECT_EQ(got[6], "Scene rect=0,0,1440,2560 visible=1 opacity=255");
    // The rest of the tree, then "ok" for dump and for kill; nothing after the kill runs.
    ASSERT_GE(got.size(), 10u);
    EXPECT_EQ(got[got.size() - 2], "ok");
    EXPECT_EQ(got[got.size() - 1], "ok");
    // Loading or already the menu: images decode in real time, beside the script's frames.
    bool labelLine = false;
    for (size_t i = 7; i + 2 < got.size(); ++i) {
        EXPECT_EQ(got[i].rfind("  ", 0), 0u) << "children are indented: " << got[i];
        labelLine |= got[i].find("Label ") != std::string::npos &&
                     got[i].find(" rect=") != std::string::npos;
    }
    EXPECT_TRUE(labelLine) << o.out;
}

TEST_F(HostProcess, ScriptFileStopsAtTheFirstFailureWithLineAndReason) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 0.1\n# fine so far\nteleport 3 4\nshot never.png\n",
         "line 3: unknown command \"teleport\"\n"},
        {"expect-text Loading\nexpect-text Draughts\nshot never.png\n",
         "line 2: no visible text \"Draughts\"\n"},
        {"idle 5\nexpect-scene LoadingScene\nshot never.png\n",
         "line 2: the running scene is MenuScene, not LoadingScene\n"},
    };
    for (const auto& c : cases) {
        writeScript("s.txt", c.script);
        Outcome o = runHeadless("s.txt");
        EXPECT_EQ(o.status, 1) << c.script;
        EXPECT_EQ(o.err, c.error);
        EXPECT_FALSE(fs::exists(work / "never.png"));
    }
    // Endless input and a huge line: refused in one short line, not read or echoed whole.
    std::ofstream(work / "huge.txt") << std::string(4 << 20, 'x') << "\n";
    for (const char* script : {"/dev/zero", "huge.txt"}) {
        Outcome o = runHeadless(script);
        EXPECT_EQ(o.status, 1) << script;
        EXPECT_EQ(o.err, "line 1: a line longer than 65536 bytes\n") << script;
    }
}

TEST_F(HostProcess, DumpToAFileMatchesTheDumpOnStdout) {
    writeScript("s.txt", "dump tree.txt\n");
    ASSERT_EQ(runHeadless("s.txt").status, 0);
    Outcome o = runHeadless("-", "dump\n");
    std::string tree = readFile(work / "tree.txt");
    EXPECT_FALSE(tree.empty());
    EXPECT_EQ(o.out, tree + "ok\n");
}

TEST_F(HostProcess, BadStartsFailBeforeAnyScene) {
    std::ofstream(work / "plain-file") << "x";
    struct Case {
        const char* arguments;
        int status;
        const char* errorPart;
    } cases[] = {
        {"--headless --data-dir data --script missing.txt", 1, "cannot read the script"},
        {"--headless --data-dir data --script .", 1, "cannot read the script"},
        {"--headless --data-dir data --assets no-such-folder --script -", 1, "asset folder"},
        {"--headless --data-dir data", 2, "needs a script"},
        {"--size 12 --headless --script -", 2, "--size expects WIDTHxHEIGHT"},
        {"--fullscreen", 2, "unknown option"},
    };
    for (const auto& c : cases) {
        Outcome o = run(c.arguments, "shot never.png\n");
        EXPECT_EQ(o.status, c.status) << c.arguments;
        EXPECT_NE(o.err.find(c.errorPart), std::string::npos) << c.arguments << ": " << o.err;
        EXPECT_EQ(o.out, "") << c.arguments;
        EXPECT_FALSE(fs::exists(work / "never.png")) << c.arguments;
    }
}

TEST_F(HostProcess, ScriptsAlsoDriveAWindowOfTheGivenSize) {
    Outcome o = run("--window 180x320 --data-dir data --script -",
                    "idle 30\nexpect-scene MenuScene\nshot w.png\n",
                    // The video drivers SDL loads for a window keep allocations past exit.
                    "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_VIDEODRIVER=offscreen "
                    "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "ok\nok\nok\n");
    stage::Image image;
    ASSERT_TRUE(image.loadFromFile((work / "w.png").string()));
    EXPECT_EQ(image.getWidth(), 180);
    EXPECT_EQ(image.getHeight(), 320);
}

// No display, one that cannot be reached, or one that takes the connection and never answers:
// one line soon, never a program running unseen or hanging (the time limit of the run is far
// above what this may take).
TEST_F(HostProcess, NoDisplayIsSaidClearlyInOneLine) {
    const testsupport::SilentDisplay silent;
    ASSERT_TRUE(silent.listening());
    for (const std::string& display :
         {std::string("-u DISPLAY"), std::string("DISPLAY=:97"),
          std::string("DISPLAY=no-such-host:0"), "DISPLAY=" + silent.name(),
          "WAYLAND_DISPLAY=no-such-wayland DISPLAY=" + silent.name()}) {
        const auto start = std::chrono::steady_clock::now();
        Outcome o = run("--data-dir data", "",
                        std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + display);
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
        EXPECT_EQ(o.status, 1) << display;
        EXPECT_EQ(o.err.rfind("error: cannot open a window: ", 0), 0u) << display << ": " << o.err;
        EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << display << ": " << o.err;
        EXPECT_LT(seconds.count(), 10) << display;
        if (display.find(silent.name()) != std::string::npos) {
            EXPECT_NE(o.err.find("did not answer within 5 s"), std::string::npos) << o.err;
        }
    }
}

// A data folder that cannot be written (here a plain file stands where it should be): the game
// starts all the same, says so on stderr and on screen, and plays.
TEST_F(HostProcess, AnUnusableDataFolderStillStartsTheGame) {
    std::ofstream(work / "plain-file") << "x";
    for (const char* folder : {"plain-file", "plain-file/sub"}) {
        Outcome o =
            run(std::string("--headless --size 360x640 --data-dir ") + folder + " --script -",
                "idle 30\nexpect-scene MenuScene\n"
                "expect-text Progress cannot be saved: the data folder is full or "
                "read-only.\ntap-text Two Players\ntap-square e2\ntap-square e4\n");
        EXPECT_EQ(o.status, 0) << folder << ": " << o.err;
        EXPECT_EQ(o.out, "ok\nok\nok\nok\nok\nok\n") << folder;
        EXPECT_NE(o.err.find("progress will not be saved"), std::string::npos) << o.err;
    }
}

// A store that is not a database is moved aside at start: the player is told on screen, once,
// and the game saves again into a new one.
TEST_F(HostProcess, ADamagedStoreIsToldOnScreenOnce) {
    fs::create_directories(work / "data");
    std::ofstream(work / "data/UserDefault.sqlite", std::ios::binary) << std::string(4096, 'Z');
    const std::string notice = "The saved data was damaged: what could be read was kept; the "
                               "damaged copy is in UserDefault.sqlite.damaged.";
    Outcome o = runHeadless("-", "idle 30\nexpect-scene MenuScene\nexpect-text " + notice +
                                     "\ntap-text Two Players\nidle 10\nexpect-scene GameScene\n"
                                     "expect-text " +
                                     notice + "\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.substr(0, 18), "ok\nok\nok\nok\nok\nok\n") << o.err;
    EXPECT_EQ(o.out.substr(18).rfind("error: no visible text", 0), 0u)
        << "not told again on the next screen: " << o.out;
    EXPECT_TRUE(fs::exists(work / "data/UserDefault.sqlite.damaged"));
}

// A second copy of the game on a data folder that a running one holds (here the test holds its
// lock): it says so on stderr and on screen, plays, and writes nothing there.
TEST_F(HostProcess, ASecondCopySaysSoAndWritesNothing) {
    fs::create_directories(work / "data");
    const int lock = ::open((work / "data/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    Outcome o = runHeadless("-", "idle 30\nexpect-scene MenuScene\n"
                                 "expect-text Another copy of the game is running: progress will "
                                 "not be saved.\ntap-text Two Players\ntap-square e2\n"
                                 "tap-square e4\nidle 10\n");
    ::close(lock);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "ok\nok\nok\nok\nok\nok\nok\n");
    EXPECT_NE(o.err.find("another copy of the game is running"), std::string::npos) << o.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work / "data"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{".lock"}) << "nothing written beside the lock";
}

} // namespace
