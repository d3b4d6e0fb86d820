#include "host/PluginHelper.h"

#include <gtest/gtest.h>

namespace {

using Call = PluginHelper::Call;

class PluginHelperTest : public ::testing::Test {
protected:
    void SetUp() override { PluginHelper::getInstance()->clearCalls(); }
};

TEST_F(PluginHelperTest, IsOneInstanceForTheProcess) {
    EXPECT_EQ(PluginHelper::getInstance(), PluginHelper::getInstance());
}

TEST_F(PluginHelperTest, RecordsEveryCallWithItsHostMethodAndArgumentsInOrder) {
    PluginHelper* plugin = PluginHelper::getInstance();
    plugin->logFireBaseEvent("start_game");
    plugin->logPuzzleEvent("start_pz_theme", "1_17");
    plugin->showAdmobInterstitial();
    plugin->hideAdmobBanner();
    plugin->showAdmobBanner();

    const std::vector<Call> expected = {
        {"logEventWithFirebase", {"start_game"}},
        {"logPuzzleEvent", {"start_pz_theme", "1_17"}},
        {"showAdmobInterstitial", {}},
        {"hideAdmobBanner", {}},
        {"showAdmobBanner", {}},
    };
    EXPECT_EQ(plugin->getCalls(), expected);
    EXPECT_EQ(plugin->getFireBaseEvents(), std::vector<std::string>{"start_game"});
}

TEST_F(PluginHelperTest, PassesArgumentsThroughUntouched) {
    // A custom FEN travels as the event value: spaces, slashes and an empty value stay as given.
    PluginHelper* plugin = PluginHelper::getInstance();
    const std::string fen = "8/8/8/8/8/8/8/K6k w - - 0 1";
    plugin->logPuzzleEvent("game_custom_fen", fen);
    plugin->logPuzzleEvent("", "");
    const std::vector<Call> expected = {{"logPuzzleEvent", {"game_custom_fen", fen}},
                                        {"logPuzzleEvent", {"", ""}}};
    EXPECT_EQ(plugin->getCalls(), expected);
}

TEST_F(PluginHelperTest, ClearForgetsEarlierCalls) {
    PluginHelper* plugin = PluginHelper::getInstance();
    plugin->logFireBaseEvent("human_game");
    plugin->clearCalls();
    plugin->logFireBaseEvent("computer_game");
    EXPECT_EQ(plugin->getFireBaseEvents(), std::vector<std::string>{"computer_game"});
}

TEST_F(PluginHelperTest, KeepsTheNewestCallsWhenTheRecordIsFull) {
    PluginHelper* plugin = PluginHelper::getInstance();
    for (int i = 0; i < 25000; ++i)
        plugin->logFireBaseEvent(std::to_string(i));
    const std::vector<std::string> events = plugin->getFireBaseEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_LE(events.size(), 10000u);
    EXPECT_EQ(events.back(), "24999");
}

} // namespace
