#include "FakeEngine.h"

#include "engine/EngineSource.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

struct SourceFixture : ::testing::Test {
    FakeEngineFactory fakes;
    EngineSource source;
    void SetUp() override { source.setChannelFactory(fakes.factory()); }
    std::shared_ptr<LineChannel> open(EngineLoad wanted) {
        std::string error;
        return source.factory([wanted] { return wanted; })(error);
    }
};

// A use that ends hands its engine back; the next use that may hold as much takes it over,
// after the lines that undo the first use's options and a new game.
TEST_F(SourceFixture, TheNextUseTakesOverTheEngineTheLastOneHandedBack) {
    std::shared_ptr<LineChannel> first = open({1, 8});
    ASSERT_NE(first, nullptr);
    source.handBack()(first, {{1, 8}, {"setoption name Skill Level value 20"}});
    EXPECT_TRUE(source.keepsEngine());
    EXPECT_EQ(open({2, 8}), first);
    EXPECT_FALSE(source.keepsEngine());
    EXPECT_EQ(fakes.started(), 1u);
    EXPECT_EQ(fakes.engine(0)->received(),
              (std::vector<std::string>{"setoption name Skill Level value 20", "ucinewgame"}));
}

// An engine that held more than the next use wants is closed, so its memory goes back, and a
// new one is started; so is one that died while it was kept.
TEST_F(SourceFixture, AnEngineThatHeldMoreOrDiedIsClosedAndANewOneStarted) {
    const struct {
        EngineLoad held;
        bool dies;
    } rows[] = {{{4, 8}, false}, {{1, 32}, false}, {{1, 8}, true}};
    for (const auto& row : rows) {
        const std::size_t index = fakes.started();
        source.handBack()(open(row.held), {row.held, {}});
        if (row.dies) fakes.engine(index)->die();
        const std::shared_ptr<LineChannel> next = open({2, 8});
        EXPECT_EQ(next, fakes.engine(index + 1)) << row.held.threads << " " << row.held.hashMb;
        EXPECT_FALSE(fakes.engine(index)->alive());
    }
}

// One engine is kept at a time, for keepFor; at the app's end none.
TEST_F(SourceFixture, AKeptEngineIsClosedWhenNoUseTakesIt) {
    source.setKeepFor(50ms);
    const std::shared_ptr<LineChannel> game = open({1, 8}), review = open({1, 8});
    source.handBack()(game, {{1, 8}, {}});
    source.handBack()(review, {{1, 8}, {}});
    EXPECT_FALSE(fakes.engine(0)->alive());
    EXPECT_TRUE(fakes.engine(1)->alive());
    ASSERT_TRUE(waitUntil([&] { return !source.keepsEngine(); }));
    EXPECT_FALSE(fakes.engine(1)->alive());
    source.setKeepFor(EngineSource::KEEP_FOR);
    source.handBack()(open({1, 8}), {{1, 8}, {}});
    source.shutdown();
    EXPECT_FALSE(fakes.engine(2)->alive());
    source.handBack()(open({1, 8}), {{1, 8}, {}});
    EXPECT_FALSE(source.keepsEngine());
}

// The engines use the cores the process is given, no more than the host allows.
TEST_F(SourceFixture, TheCoresAreThoseGivenUpToTheLimit) {
    const int given = source.cores();
    EXPECT_GE(given, 1);
    EXPECT_LE(given, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    source.setCoreLimit(1);
    EXPECT_EQ(source.cores(), 1);
    source.setCoreLimit(0);
    EXPECT_EQ(source.cores(), given);
}

} // namespace
