#include "EngineTestSupport.h"

#include "engine/UciSession.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

TEST(EngineProcessTest, ReportsAnEngineThatCannotBeExecuted) {
    const char* paths[] = {"/nonexistent/stockfish", CHESS_TEST_DATA_DIR "/not-a-program.txt",
                           "no-such-engine-on-path"};
    for (const char* path : paths) {
        EngineProcess process;
        EXPECT_FALSE(process.start(path)) << path;
        EXPECT_NE(process.error().find("Cannot execute"), std::string::npos) << process.error();
        EXPECT_FALSE(process.alive());
        EXPECT_FALSE(process.sendLine("uci"));
        EXPECT_EQ(process.readLine(10ms).status, ReadStatus::CLOSED);
    }
}

TEST(EngineProcessTest, TalksToTheEngineAndSeesItDie) {
    REQUIRE_REAL_ENGINE();
    EngineProcess process;
    ASSERT_TRUE(process.start()) << process.error();
    EXPECT_TRUE(process.alive());
    ASSERT_TRUE(process.sendLine("isready"));
    ReadResult read;
    do
        read = process.readLine(5s);
    while (read.status == ReadStatus::LINE && read.line != "readyok");
    EXPECT_EQ(read.line, "readyok");

    ::kill(process.pid(), SIGKILL);
    do
        read = process.readLine(5s);
    while (read.status == ReadStatus::LINE);
    EXPECT_EQ(read.status, ReadStatus::CLOSED);
    EXPECT_FALSE(process.alive());
    EXPECT_FALSE(process.sendLine("isready")); // no SIGPIPE either

    ASSERT_TRUE(process.restart()) << process.error();
    EXPECT_TRUE(process.alive());
}

TEST(EngineProcessTest, ReadTimesOutWhenTheEngineIsQuiet) {
    REQUIRE_REAL_ENGINE();
    EngineProcess process;
    ASSERT_TRUE(process.start());
    ReadResult read;
    do
        read = process.readLine(200ms); // the banner line, then silence
    while (read.status == ReadStatus::LINE);
    EXPECT_EQ(read.status, ReadStatus::TIMEOUT);
}

// A PATH entry that is empty or relative names the current folder, whatever it is: an engine
// there is never taken for one on PATH.
TEST(EngineProcessTest, OnlyAbsoluteFoldersOfPathAreSearched) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("path-search-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string engine = (folder / "planted-engine").string();
    std::ofstream(engine) << "#!/bin/sh\n";
    std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const struct {
        std::string path;
        std::string found;
    } cases[] = {
        {":/nonexistent", ""},
        {"/nonexistent:", ""},
        {"/nonexistent::/usr/bin", ""},
        {".", ""},
        {"./", ""},
        {"sub/..", ""},
        {folder.string(), engine},
    };
    for (const auto& c : cases) {
        setenv("PATH", c.path.c_str(), 1);
        EXPECT_EQ(EngineProcess::findEngine("planted-engine"), c.found) << c.path;
    }
    setenv("PATH", path.c_str(), 1);
    std::filesystem::current_path(here);
    std::filesystem::remove_all(folder);
}

// Whether pid is gone, or a zombie waiting for whoever adopted it: it runs no more.
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

bool endsSoon(pid_t pid) {
    for (int i = 0; i < 500 && !ended(pid); ++i)
        std::this_thread::sleep_for(10ms);
    return ended(pid);
}

// An engine that never reads its input, and a program it started: stop() ends both, and an
// engine started on a thread that has ended since still runs.
TEST(EngineProcessTest, TheEngineAndWhatItStartedEndTogether) {
    const std::string engine = testing::TempDir() + "engine-with-a-child.sh";
    std::ofstream(engine) << "#!/bin/sh\nsleep 600 &\necho $!\nexec sleep 600\n";
    std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
    EngineProcess process;
    std::thread([&] { ASSERT_TRUE(process.start(engine)) << process.error(); }).join();
    const ReadResult read = process.readLine(5s);
    ASSERT_EQ(read.status, ReadStatus::LINE);
    const pid_t child = std::stoi(read.line);
    EXPECT_TRUE(process.alive()) << "the thread that started it has ended, not the program";
    const pid_t pid = process.pid();
    process.stop();
    EXPECT_TRUE(endsSoon(pid));
    EXPECT_TRUE(endsSoon(child)) << "the engine's own child";
}

TEST(UciSessionTest, SearchesWithTheRealEngine) {
    REQUIRE_REAL_ENGINE();
    UciSession session;
    ASSERT_TRUE(session.start()) << session.error();
    ASSERT_TRUE(session.setOption("MultiPV", "2"));
    ASSERT_TRUE(session.setPosition("6k1/5ppp/8/8/8/8/8/K2R4 w - - 0 1"));
    const SearchResult mate = session.go("depth 6", 20s);
    ASSERT_TRUE(mate.ok) << mate.error;
    EXPECT_EQ(mate.best.move, "d1d8");
    ASSERT_GE(mate.infos.size(), 2u);
    const SearchInfo& last = mate.infos.back();
    const SearchInfo& best = last.multipv == 1 ? last : mate.infos[mate.infos.size() - 2];
    EXPECT_EQ(best.multipv, 1);
    EXPECT_EQ(best.scoreMate.value_or(0), 1);

    ASSERT_TRUE(session.setPosition("startpos", {"f2f3", "e7e5", "g2g4", "d8h4"}));
    const SearchResult none = session.go("depth 3", 20s);
    ASSERT_TRUE(none.ok) << none.error;
    EXPECT_EQ(none.best.move, "(none)");
}

TEST(UciSessionTest, RefusesIllegalPositionsWithoutSendingThem) {
    REQUIRE_REAL_ENGINE();
    UciSession session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.setPosition("startpos", {"e2e4"}));
    EXPECT_FALSE(session.setPosition("startpos", {"e2e4", "e2e4"}));
    EXPECT_FALSE(session.setPosition("8/8/8/8/8/8/8/8 w - - 0 1"));
    EXPECT_FALSE(session.setOption("Hash", "16\nquit"));
    EXPECT_FALSE(session.go("depth 1\nquit", 1s).ok);
    EXPECT_EQ(session.position().fen(),
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    EXPECT_TRUE(session.go("depth 1", 10s).ok);
}

TEST(UciSessionTest, StopsASearchThatRunsPastItsTimeout) {
    REQUIRE_REAL_ENGINE();
    UciSession session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.setPosition("startpos"));
    const SearchResult result = session.go("infinite", 100ms);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.best.move.size(), 4u);
}

} // namespace
