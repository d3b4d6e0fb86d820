#include "GameSceneTestSupport.h"

#include "support/ScriptedEngine.h"
#include "training/PracticeEngine.h"

#include <memory>

namespace {

using gametest::GameSceneFixture;

// The hint's search runs beside the frames, on an engine of the test's own that answers only
// when told; the opponent is the real engine.
class GameSceneHintTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (!startEngine()) GTEST_SKIP() << "no engine: " << AIRobot::getInstance()->engineError();
        user->setGameHints(0);
        prepareMode(MODE_VS_COMPUTER, LEVEL_1_SEC_PER_MOVE);
        ASSERT_NE(open(), nullptr);
        engines.holdSearches = true;
        game->setHintEngine(std::make_unique<training::PracticeEngine>(engines.factory()));
    }

    // The squares marked by the hint.
    std::size_t marks() const {
        std::size_t n = 0;
        for (const auto& child : view()->picture()->getChildren())
            if (child->getName() == "HINT_MARKS") ++n;
        return n;
    }
    bool barShows(const std::string& caption) const {
        return shelltest::findByText(game->getChildByName("GAME_PANEL"), caption) != nullptr;
    }
    // The hint's search has reached the engine and waits there.
    bool searchHeld() {
        return waitFor([&] { return engines.last() && engines.last()->searches() > 0; });
    }
    // The engine's reply has landed (the hint's search may still be held).
    bool waitForReply(std::size_t movesBefore) {
        return waitFor([&] {
            return moves().size() > movesBefore && !AIRobot::getInstance()->isBusy() &&
                   game->pendingMoveCount() == 0 && !view()->isSliding();
        });
    }

    ScriptedEngines engines;
};

TEST_F(GameSceneHintTest, TheButtonWaitsForTheSearchAndAMoveMadeMeanwhileDropsItsAnswer) {
    tapText("Hint");
    ASSERT_TRUE(searchHeld());
    // Frames go on while the engine thinks; the button says it waits.
    frames(5);
    EXPECT_TRUE(barShows("Hint…"));
    EXPECT_FALSE(barShows("Hint"));
    EXPECT_FALSE(stage::Director::getInstance()->isIdle());
    play("e2e4");
    ASSERT_TRUE(waitForReply(1));
    engines.last()->answerSearch();
    ASSERT_TRUE(waitFor([&] { return barShows("Hint"); }));
    EXPECT_EQ(marks(), 0u);
    EXPECT_EQ(user->getGameHints(), 0);

    // In the new position: the piece once the engine answers, the move at the next tap at once.
    tapText("Hint");
    ASSERT_TRUE(waitFor([&] { return engines.last()->searches() == 2; }));
    engines.last()->answerSearch();
    ASSERT_TRUE(waitFor([&] { return marks() == 1; }));
    EXPECT_EQ(user->getGameHints(), 1);
    tapText("Hint");
    EXPECT_EQ(marks(), 2u);
    EXPECT_EQ(engines.last()->searches(), 2);
    EXPECT_EQ(user->getGameHints(), 1);
}

TEST_F(GameSceneHintTest, AnEngineThatCannotStartSaysSo) {
    engines.failToStart = true;
    tapText("Hint");
    ASSERT_TRUE(waitFor(
        [&] { return shelltest::findByText(game, "No hint: the engine could not be started."); }));
    EXPECT_TRUE(barShows("Hint"));
    EXPECT_EQ(marks(), 0u);
    EXPECT_EQ(user->getGameHints(), 0);
}

} // namespace
