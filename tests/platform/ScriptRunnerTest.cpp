#include "platform/ScriptRunner.h"

#include "platform/ScriptLineReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using namespace platform;

namespace {

// Records what the runner asks for; frames count as events so their order is visible.
class FakeTarget : public ScriptTarget {
public:
    std::vector<std::string> events;
    std::map<std::string, DesignPoint> texts;
    std::string scene = "PlaceholderScene";
    int busyFrames = 0;
    bool hasBoard = false;
    int frames = 0;
    int endAfterBacks = -1; // the app ends on this many back presses

    void touch(ScriptTouch phase, DesignPoint p) override {
        const char* names[] = {"down", "move", "up"};
        events.push_back(std::string(names[static_cast<int>(phase)]) + " " + fmt(p));
    }
    void keyBack() override {
        events.push_back("back");
        if (endAfterBacks > 0) --endAfterBacks;
    }
    std::string key(const std::string& name) override {
        events.push_back("key " + name);
        return {};
    }
    bool hasEnded() override { return endAfterBacks == 0; }
    void runFrame() override {
        ++frames;
        if (busyFrames > 0) --busyFrames;
        if (events.empty() || events.back().rfind("frame", 0) != 0)
            events.push_back("frame");
        else
            events.back() += "+";
    }
    bool isIdle() override { return busyFrames == 0; }
    std::string busyReason() override { return "2 running actions"; }
    std::optional<DesignPoint> squareCenter(const std::string& square,
                                            std::string* error) override {
        if (!hasBoard) return std::nullopt;
        if (square == "e2") return DesignPoint{500, 600};
        *error = "no square " + square;
        return std::nullopt;
    }
    std::optional<DesignPoint> findText(const std::string& text) override {
        auto it = texts.find(text);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::string sceneName() override { return scene; }
    std::string screenshot(const std::string& path) override {
        events.push_back("shot " + path);
        return path == "bad.png" ? "cannot write bad.png" : "";
    }
    std::string dump() override { return "Scene rect=0,0,1440,2560 visible=1 opacity=255\n"; }
    std::string clipboardText() override { return clipboard; }
    void setClipboardText(const std::string& text) override { clipboard = text; }
    void kill() override { events.push_back("kill"); }

    std::string clipboard;

    static std::string fmt(DesignPoint p) {
        std::ostringstream s;
        s << p.x << "," << p.y;
        return s.str();
    }
};

struct Session {
    FakeTarget target;
    std::ostringstream out, err;
    double realNow = 0;
    ScriptRunner runner{target, out, [this] { return realNow; }};

    int file(const std::string& script) {
        std::istringstream in(script);
        return runner.runFile(in, err);
    }
    int interactive(const std::string& script) {
        std::istringstream in(script);
        return runner.runInteractive(in);
    }
};

TEST(ScriptRunner, TapPressesAndReleasesWithFramesBetween) {
    Session r;
    r.target.texts["Chess"] = {720, 1500};
    EXPECT_EQ(r.file("tap 1 2\ntap-text Chess\n"), 0) << r.err.str();
    EXPECT_EQ(r.target.events,
              (std::vector<std::string>{"down 1,2", "frame", "up 1,2", "frame", "down 720,1500",
                                        "frame", "up 720,1500", "frame"}));
}

TEST(ScriptRunner, WaitRunsSixtyFramesPerSecond) {
    Session r;
    EXPECT_EQ(r.file("wait 1\nwait 0.5\nwait 0\n"), 0);
    EXPECT_EQ(r.target.frames, 90);
}

TEST(ScriptRunner, IdleRunsFramesUntilNothingIsBusy) {
    Session r;
    r.target.busyFrames = 12;
    EXPECT_EQ(r.file("idle\n"), 0);
    EXPECT_EQ(r.target.frames, 12);
}

TEST(ScriptRunner, IdleGivesUpAfterTheRealTimeLimit) {
    Session r;
    r.target.busyFrames = 1000000;
    // Each frame takes a tenth of a real second, so a limit of 2.5 s allows about 25 frames.
    ScriptRunner runner(r.target, r.out, [&r] { return r.realNow += 0.1; });
    std::istringstream in("idle 2.5\n");
    EXPECT_EQ(runner.runFile(in, r.err), 1);
    EXPECT_LE(r.target.frames, 26);
    EXPECT_EQ(r.err.str(), "line 1: still busy after 2.5 s: 2 running actions\n");
}

TEST(ScriptRunner, FileStopsAtTheFirstFailureWithItsLineNumber) {
    Session r;
    EXPECT_EQ(r.file("# start\nkey back\n\nexpect-text Nowhere\nkey back\n"), 1);
    EXPECT_EQ(r.err.str(), "line 4: no visible text \"Nowhere\"\n");
    EXPECT_EQ(r.target.events, std::vector<std::string>{"back"});
}

TEST(ScriptRunner, FileFailures) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"fly\n", "line 1: unknown command \"fly\"\n"},
        {"wait 1\ntap 1\n", "line 2: tap expects two numbers X Y\n"},
        {"expect-scene MenuScene\n",
         "line 1: the running scene is PlaceholderScene, not MenuScene\n"},
        {"tap-square e2\n", "line 1: no board\n"},
        {"tap-text Missing\n", "line 1: no visible text \"Missing\"\n"},
        {"expect-text \"a\\nb\"\n", "line 1: no visible text \"a\\nb\"\n"},
        {"shot bad.png\n", "line 1: cannot write bad.png\n"},
        {"dump /nonexistent-folder/x/tree.txt\n",
         "line 1: cannot write \"/nonexistent-folder/x/tree.txt\"\n"},
    };
    for (const auto& c : cases) {
        Session r;
        EXPECT_EQ(r.file(c.script), 1) << c.script;
        EXPECT_EQ(r.err.str(), c.error) << c.script;
    }
}

// Input without line breaks (like /dev/zero) or with a huge line is refused, never read whole
// nor echoed whole; the lines before it still ran.
TEST(ScriptRunner, AnEndlessOrHugeLineIsRefusedInFewWords) {
    const std::string nul(1 << 20, '\0');
    const std::string word(kMaxScriptLineBytes, 'x');
    const std::string accents = std::string(79, 'a') + "\xc3\xa9tape";
    struct Case {
        std::string script;
        std::string error;
    } cases[] = {
        {"key back\n" + nul, "line 2: a line longer than 65536 bytes\n"},
        {"key back\n" + word + "y\n", "line 2: a line longer than 65536 bytes\n"},
        {word + "\n", "line 1: unknown command \"" + std::string(80, 'x') + "…\"\n"},
        {"tap-text " + accents + "\n",
         "line 1: no visible text \"" + std::string(79, 'a') + "…\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Session r;
        EXPECT_EQ(r.file(c.script), 1);
        EXPECT_EQ(r.err.str(), c.error);
        EXPECT_EQ(r.target.events.size(), c.script.rfind("key back", 0) == 0 ? 1u : 0u);
    }
    Session r;
    EXPECT_EQ(r.interactive("key back\n" + nul + "\nkey back\n"), 1);
    EXPECT_EQ(r.out.str(), "ok\nerror: a line longer than 65536 bytes\n");
    EXPECT_EQ(r.target.events, std::vector<std::string>{"back"});
}

TEST(ScriptRunner, TapSquareAsksTheBoard) {
    Session r;
    r.target.hasBoard = true;
    EXPECT_EQ(r.file("tap-square e2\n"), 0);
    EXPECT_EQ(r.target.events.front(), "down 500,600");
    EXPECT_EQ(r.file("tap-square e4\n"), 1);
    EXPECT_EQ(r.err.str(), "line 1: no square e4\n");
}

TEST(ScriptRunner, InteractiveAnswersEveryCommandAfterItsOutput) {
    Session r;
    r.target.texts["Chess"] = {1, 1};
    EXPECT_EQ(r.interactive("expect-text Chess\n\n# note\nbogus\ndump\nexpect-scene X\nkill\n"), 0);
    EXPECT_EQ(r.out.str(), "ok\n"
                           "error: unknown command \"bogus\"\n"
                           "Scene rect=0,0,1440,2560 visible=1 opacity=255\n"
                           "ok\n"
                           "error: the running scene is PlaceholderScene, not X\n"
                           "ok\n");
    EXPECT_EQ(r.target.events.back(), "kill");
}

TEST(ScriptRunner, CommandsAfterTheAppEndedAreRefused) {
    Session r;
    r.target.endAfterBacks = 1;
    EXPECT_EQ(r.file("key back\n"), 0) << "ending the app is not a failure";
    Session s;
    s.target.endAfterBacks = 1;
    EXPECT_EQ(s.file("key back\n\n# more\nwait 1\n"), 1);
    EXPECT_EQ(s.err.str(), "line 4: the app has ended\n");
    EXPECT_EQ(s.target.frames, 0);
    Session t;
    t.target.endAfterBacks = 1;
    EXPECT_EQ(t.interactive("key back\nwait 1\n"), 0);
    EXPECT_EQ(t.out.str(), "ok\n") << "input after the end is not read";
}

TEST(ScriptRunner, ClipboardPrintsWhatSetClipboardPut) {
    Session r;
    EXPECT_EQ(r.interactive("clipboard\nset-clipboard \"two  words\"\nclipboard\n"), 0);
    EXPECT_EQ(r.out.str(), "\nok\nok\ntwo  words\nok\n");
}

TEST(ScriptRunner, DumpToFileWritesTheTree) {
    Session r;
    std::string path = testing::TempDir() + "/dump-test.txt";
    EXPECT_EQ(r.file("dump " + path + "\n"), 0) << r.err.str();
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), r.target.dump());
    EXPECT_EQ(r.out.str(), "");
    std::remove(path.c_str());
}

} // namespace

// A quit signal ends the run at the next frame, as a success, in both modes.
TEST(ScriptRunner, AStopRequestEndsTheRunningCommandAndTheScript) {
    for (bool interactive : {false, true}) {
        Session r;
        r.target.busyFrames = 1000000;
        r.runner.setStopRequested([&r] { return r.target.frames >= 30; });
        const std::string script = "wait 600\nidle\nkey back\n";
        EXPECT_EQ(interactive ? r.interactive(script) : r.file(script), 0) << interactive;
        EXPECT_EQ(r.target.frames, 30) << interactive;
        EXPECT_EQ(r.err.str(), "") << interactive;
        EXPECT_EQ(r.out.str(), "") << "a command cut short gets no answer";
        EXPECT_EQ(std::count(r.target.events.begin(), r.target.events.end(), "back"), 0);
    }
}
