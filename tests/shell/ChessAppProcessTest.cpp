// The real program, headless: settings chosen in one run are there in the next (one data
// folder), and without an engine every mode still opens.
#include "support/EnglishLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testsupport::ENGLISH_LOCALE;

class ChessAppProcessTest : public testing::Test {
protected:
    fs::path work;

    void SetUp() override {
        work = fs::path(testing::TempDir()) / ("chess-restart-" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    // One headless run of the script on the shared data folder; its exit status.
    int run(const std::string& script, const std::string& options = "") {
        std::ofstream(work / "s.txt") << script;
        // The time limit only keeps a hung program from stalling the suite.
        const std::string command = "cd '" + work.string() + "' && " + ENGLISH_LOCALE +
                                    "timeout 120 '" CHESS_BINARY_DIR
                                    "/chess' --headless --size 360x640 --data-dir data " +
                                    options + " --script s.txt >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string errors() const {
        std::ifstream in(work / "err.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The settings screen's language choices, and design points of its other controls on a 9:16
// frame.
constexpr const char* VIETNAMESE_FLAG = "tap-text \"Tiếng Việt\"\n";
constexpr const char* ENGLISH_FLAG = "tap-text English\n";
constexpr const char* SOUND_BUTTON = "tap 1268 1776\n";
constexpr const char* SETTINGS_OK = "tap 720 376\n";

TEST_F(ChessAppProcessTest, LanguageAndSoundChoicesSurviveARestart) {
    ASSERT_EQ(run(std::string("idle 20\ntap-text Settings\n") + VIETNAMESE_FLAG + SOUND_BUTTON +
                  SETTINGS_OK + "expect-text Chơi với máy\n"),
              0)
        << errors();
    // The sound button shows its off picture only when the store said off.
    ASSERT_EQ(run("idle 20\nexpect-scene MenuScene\nexpect-text Chơi với máy\ntap-text Cài đặt\n"
                  "expect-text Âm thanh\ndump tree.txt\n"),
              0)
        << errors();
    std::ifstream tree(work / "tree.txt");
    std::stringstream dump;
    dump << tree.rdbuf();
    EXPECT_NE(dump.str().find("image=\"sound_off.png\""), std::string::npos) << dump.str();

    ASSERT_EQ(run(std::string("idle 20\ntap-text Cài đặt\n") + ENGLISH_FLAG + SETTINGS_OK), 0)
        << errors();
    EXPECT_EQ(run("idle 20\nexpect-text Play Computer\nexpect-text Two Players\n"
                  "expect-text Puzzles\nexpect-text Settings\n"),
              0)
        << errors();
}

TEST_F(ChessAppProcessTest, WithoutAnEngineEveryModeStillOpens) {
    EXPECT_EQ(run("idle 20\nexpect-scene MenuScene\n"
                  "tap-text Two Players\nexpect-scene GameScene\ntap-square e2\ntap-square e4\n"
                  "idle\ntap 1072 2428\nidle\nexpect-scene MenuScene\n"
                  "tap-text Puzzles\nexpect-scene PuzzleSelectScene\ntap 84 2451\n"
                  "expect-scene MenuScene\n"
                  "tap-text Play Computer\ntap-text Play\nexpect-scene GameScene\n"
                  "tap-square e2\ntap-square e4\nidle\nwait 1\ntap 1072 2428\nidle\n"
                  "expect-scene MenuScene\n",
                  "--engine /nonexistent/stockfish"),
              0)
        << errors();
}

} // namespace
