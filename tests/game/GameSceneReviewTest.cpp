#include "GameSceneTestSupport.h"

#include "analysis/ReviewService.h"
#include "game/PgnArchive.h"
#include "review/ReviewScene.h"
#include "support/ScriptedEngine.h"

namespace {

const std::vector<std::string> SCHOLARS_MATE = {"e2e4", "e7e5", "d1h5", "b8c6",
                                                "f1c4", "g8f6", "h5f7"};

// A finished game offers its review: in the result dialog and in place of Resign.
class GameSceneReviewTest : public gametest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        analysis::ReviewService::getInstance()->setChannelFactory(engines.factory());
        prepareMode(MODE_TWO_PLAYERS);
    }
    void TearDown() override {
        analysis::ReviewService::getInstance()->cancel();
        GameSceneFixture::TearDown();
        analysis::ReviewService::getInstance()->setChannelFactory({});
    }
    ReviewScene* runningReview() const {
        stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<ReviewScene*>(scene->getChildren().front().get());
    }
    bool actionBarShows(const std::string& caption) const {
        stage::Node* panel = game->getChildByName("GAME_PANEL");
        return panel && shelltest::findByText(panel, caption) != nullptr;
    }
    ScriptedEngines engines;
};

TEST_F(GameSceneReviewTest, TheResultDialogOpensTheReviewOfTheGamesFile) {
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(actionBarShows("Resign"));
    for (const std::string& move : SCHOLARS_MATE)
        play(move);
    ASSERT_NE(resultDialog(), nullptr);
    frames(2);
    tapText("Review");
    frames(2);
    ReviewScene* review = runningReview();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->getReview().plies(), 7u);
    EXPECT_EQ(stage::Director::getInstance()->getSceneStackSize(), 2u);
    ASSERT_TRUE(waitFor([&] { return !review->isAnalysing(); }));
    // The review went into the game's own file.
    const std::string file = PgnArchive(MODE_TWO_PLAYERS).currentFile();
    EXPECT_NE(stage::FileUtils::getInstance()->getStringFromFile(file).find("[%eval"),
              std::string::npos);
    review->onBack();
    frames(2);
    EXPECT_EQ(runningReview(), nullptr);
    EXPECT_EQ(stage::Director::getInstance()->getRunningScene(), game->getParent());
}

TEST_F(GameSceneReviewTest, AFinishedGameOffersReviewWhereResignWasUntilItGoesOn) {
    ASSERT_NE(open(), nullptr);
    for (const std::string& move : SCHOLARS_MATE)
        play(move);
    frames(2);
    tapText("OK");
    EXPECT_TRUE(actionBarShows("Review"));
    EXPECT_FALSE(actionBarShows("Resign"));
    game->onUndoButton();
    frames(40);
    EXPECT_TRUE(actionBarShows("Resign"));
    EXPECT_FALSE(actionBarShows("Review"));
    // A game under way has no review to open.
    game->onReviewButton();
    frames(2);
    EXPECT_EQ(runningReview(), nullptr);
}

} // namespace
