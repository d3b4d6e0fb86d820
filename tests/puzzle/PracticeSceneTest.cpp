/*
 * Plays moves on the practice screen and checks what the board, the message and the stored record
 * show while an engine weighs the move and after it answers. The fixture stores one position,
 * opens the screen on it and scripts an engine that holds its answer. A test then taps a move,
 * waits for the search to begin, and either releases the answer, leaves the screen or has the
 * engine fail to start. Frames run only when a test asks for them, so waiting means running them.
 */
#include "puzzle/PracticeScene.h"
#include "chess/Fen.h"
#include "chess/Game.h"
#include "chess/Uci.h"
#include "shell/BoardScreenTaps.h"
#include "shell/PopUpHeadlessStage.h"
#include "stage/Director.h"
#include "stage/Label.h"
#include "stage/UserDefault.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedEngine.h"
#include "training/PracticeEngine.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// The scholar's mate's 3...Nf6?? to improve on: 3...g6 was best.
constexpr const char* FEN = "r1bqkbnr/pppp1ppp/2n5/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 3 3";

// Moves other than the best and the played one are weighed on an engine that answers only when
// told, beside the frames.
class PracticeSceneTest : public ::testing::Test {
protected:
    // The order matters: the store is moved to the scratch folder before user data is set, and the
    // record is in place before createScene(0) opens the entry at index 0.
    void SetUp() override {
        shelltest::startHeadlessStage();
        folder = testsupport::scratchFolder("practice-scene");
        std::filesystem::create_directories(folder);
        stage::UserDefault::getInstance()->setFilePath(folder + "/store.sqlite");
        UserModel* user = UserModel::getInstance();
        user->setLanguage(LANG_ENGLISH);
        training::PracticePosition p;
        p.fen = FEN;
        p.played = "g8f6";
        p.best = "g7g6";
        p.bestWin = 50;
        p.moveLabel = "3... Nf6??";
        user->getTraining().practice = {p};
        // 3...a6 loses the game: the engine says so for the position after it.
        chess::Game afterA6(*chess::readFen(FEN));
        // The script is keyed by the FEN after the move, where White is to move. A UCI score is
        // given for the side to move, so "mate 1" means that White mates.
        afterA6.playUci("a7a6");
        engines.script[chess::writeFen(afterA6.position())] = {"mate 1", ""};
        engines.holdSearches = true;
        auto scene = PracticeScene::createScene(0);
        ASSERT_NE(scene, nullptr);
        shelltest::showOnly(scene);
        // The scene owns the screen; this plain pointer is good only while that scene lives.
        practice = dynamic_cast<PracticeScene*>(scene->getChildren().front().get());
        ASSERT_NE(practice, nullptr);
    }
    // The empty scene replaces the screen first, so the record and the folder go only after that.
    // The user model is shared by the whole process, so its list is emptied for the next test.
    void TearDown() override {
        shelltest::showOnly(stage::Scene::create());
        UserModel::getInstance()->getTraining().practice.clear();
        stage::UserDefault::getInstance()->setFilePath("");
        std::filesystem::remove_all(folder);
    }

    // Runs frames until the condition holds, and gives false after ten seconds instead of hanging.
    static bool waitFor(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            stage::Director::getInstance()->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Each call installs a new engine before the taps, so settings changed on engines after SetUp
    // still take effect. "d8e7" becomes taps on d8 and e7.
    void play(const std::string& uci) {
        practice->setEngine(std::make_unique<training::PracticeEngine>(engines.factory()));
        shelltest::tapSquare(*practice, uci.substr(0, 2));
        shelltest::tapSquare(*practice, uci.substr(2, 2));
    }
    std::string message() const {
        auto* label =
            dynamic_cast<stage::Label*>(practice->getChildByName(PracticeScene::MESSAGE_NAME));
        return label ? label->getString() : "";
    }
    const training::PracticePosition& record() const {
        return UserModel::getInstance()->getTraining().practice.at(0);
    }
    // There is no last engine until one has been made, hence the null test before the count.
    bool searchHeld() {
        return waitFor([&] { return engines.last() && engines.last()->searches() > 0; });
    }

    std::string folder;
    ScriptedEngines engines;
    PracticeScene* practice = nullptr;
};

struct Checked {
    const char* move;
    bool accepted;
    const char* said;
};

class PracticeCheckTest : public PracticeSceneTest,
                          public ::testing::WithParamInterface<Checked> {};

TEST_P(PracticeCheckTest, AMoveIsCheckedBesideTheFramesAndPlayedOrRefusedByTheAnswer) {
    const Checked& c = GetParam();
    play(c.move);
    ASSERT_TRUE(searchHeld());
    // Several frames pass with the answer held back, to show that the screen keeps running and the
    // move stays off the board meanwhile.
    for (int i = 0; i < 5; ++i)
        stage::Director::getInstance()->runFrame();
    EXPECT_TRUE(practice->isChecking());
    EXPECT_EQ(message(), "Checking…");
    EXPECT_TRUE(shelltest::uciMoves(*practice).empty());
    EXPECT_FALSE(stage::Director::getInstance()->isIdle());
    engines.last()->answerSearch();
    ASSERT_TRUE(waitFor([&] { return !practice->isChecking(); }));
    EXPECT_EQ(message(), c.said);
    EXPECT_EQ(shelltest::uciMoves(*practice),
              c.accepted ? std::vector<std::string>{c.move} : std::vector<std::string>{});
    // One answer sets exactly one of the two marks: d8e7 gives solved, a7a6 gives tried.
    EXPECT_EQ(record().solved, c.accepted);
    EXPECT_EQ(record().tried, !c.accepted);
}

// 3...Qe7 keeps the chances (the engine's cp 0); 3...a6 is mated.
INSTANTIATE_TEST_SUITE_P(Moves, PracticeCheckTest,
                         ::testing::Values(Checked{"d8e7", true, "Well done!"},
                                           Checked{"a7a6", false, "Incorrect Move!"}));

TEST_F(PracticeSceneTest, AScreenLeftDuringTheCheckGetsNothing) {
    play("d8e7");
    ASSERT_TRUE(searchHeld());
    practice->onBack();
    // The engine's answer would come now; the screen and its search are gone.
    ASSERT_TRUE(waitFor([] { return !stage::Director::getInstance()->isSceneChangePending(); }));
    // The scene change has destroyed the screen, so the pointer must not be used again.
    practice = nullptr;
    ASSERT_TRUE(waitFor([] { return stage::Director::getInstance()->isIdle(); }));
    EXPECT_FALSE(record().solved || record().tried);
}

TEST_F(PracticeSceneTest, AnEngineThatCannotStartSaysSoAndMarksNothing) {
    // Set before play, which builds the engine. No search will begin, so the test waits for the
    // check to end and not for searchHeld.
    engines.failToStart = true;
    play("d8e7");
    ASSERT_TRUE(waitFor([&] { return !practice->isChecking(); }));
    EXPECT_EQ(message(), "This move could not be checked: no engine.");
    EXPECT_TRUE(shelltest::uciMoves(*practice).empty());
    EXPECT_FALSE(record().solved || record().tried);
}

} // namespace
