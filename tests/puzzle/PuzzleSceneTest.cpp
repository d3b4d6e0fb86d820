// The puzzle screen's flow: solving, the result, next and replay, the automatic next puzzle,
// missing puzzles and leaving the screen.
#include "PuzzleSceneFixture.h"

#include "puzzle/PuzzleSelectScene.h"
#include "stage/Input.h"

#include <set>

namespace puzzletest {
namespace {

class PuzzleSceneTest : public PuzzleSceneFixture {
protected:
    // The record as a new start of the program would read it.
    static UserModel stored() {
        UserModel fresh;
        fresh.loadSetting();
        return fresh;
    }
    // Runs frames for that much virtual time.
    static void wait(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }

    // Buttons, title, clocks and board inside the screen, no two overlapping.
    void expectApart() const;

    stage::Label* countdownLabel() const {
        return dynamic_cast<stage::Label*>(screen->getChildByName(PuzzleScene::COUNTDOWN_NAME));
    }
};

TEST_F(PuzzleSceneTest, MateInTwoPlayedByTapsIsSolvedAndStored) {
    useFixturePuzzles();
    open(2, 1); // g7f8, then a6a8 b4b8 a8b8
    EXPECT_EQ(titleText(), "Puzzle 1\nMate In 2");
    ASSERT_EQ(moves(), std::vector<std::string>{"g7f8"});
    EXPECT_FALSE(view()->blackAtBottom());
    play("a6a8");
    ASSERT_EQ(moves(), (std::vector<std::string>{"g7f8", "a6a8", "b4b8"}));
    play("a8b8");
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_NE(shelltest::findByText(resultDialog(), "You win by checkmate"), nullptr);
    EXPECT_TRUE(user->isPuzzleWon(0));
    EXPECT_FALSE(user->isPuzzleWon(1));
    EXPECT_EQ(user->getPuzzleCompleteCount(), 1);
    EXPECT_GT(screen->getNextButton()->getNumberOfRunningActions(), 0u); // pulsing
    UserModel again = stored();
    again.setPuzzleTheme(2);
    EXPECT_TRUE(again.isPuzzleWon(0));
    const auto calls = PluginHelper::getInstance()->getCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        PluginHelper::Call{"logPuzzleEvent", {"start_pz_theme", "1_2"}}),
              calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        PluginHelper::Call{"logPuzzleEvent", {"complete_pz_theme", "1_2"}}),
              calls.end());
}

// Doubled spaces and a tab in MOVES: the check passed such a line before, and then the play
// stalled on an empty move. Now it plays exactly as the clean one.
TEST_F(PuzzleSceneTest, AMessyMoveLinePlaysExactlyAsTheCleanOne) {
    useDatabase({{"mateIn2", 1, MATE2_FEN, MATE2_LINE},
                 {"mateIn2", 2, MATE2_FEN, "g7f8  a6a8\tb4b8   a8b8"}});
    std::vector<std::vector<std::string>> played;
    for (int number : {1, 2}) {
        open(2, number);
        ASSERT_EQ(moves(), std::vector<std::string>{"g7f8"}) << number;
        play("a6a8");
        play("a8b8");
        ASSERT_NE(resultDialog(), nullptr) << number;
        EXPECT_NE(shelltest::findByText(resultDialog(), "You win by checkmate"), nullptr) << number;
        played.push_back(moves());
    }
    EXPECT_EQ(played[0], played[1]);
    EXPECT_EQ(played[1], (std::vector<std::string>{"g7f8", "a6a8", "b4b8", "a8b8"}));
}

TEST_F(PuzzleSceneTest, AnyMateWinsAndStalemateDrawsButCountsAsSolved) {
    struct Case {
        int number;
        const char* move;
        const char* result;
    };
    const Case cases[] = {
        {1, "a1a8", "You win by checkmate"},  // the stored move
        {1, "c7c8q", "You win by checkmate"}, // other mates
        {1, "c7c8r", "You win by checkmate"},
        {2, "g5g6", "Draw by stalemate"},
    };
    useFixturePuzzles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        user->setPuzzles_win(std::vector<std::vector<bool>>(5));
        open(1, c.number);
        play(c.move);
        ASSERT_NE(resultDialog(), nullptr);
        EXPECT_NE(shelltest::findByText(resultDialog(), c.result), nullptr);
        EXPECT_TRUE(user->isPuzzleWon(c.number - 1));
        EXPECT_EQ(banners(), 0);
    }
}

TEST_F(PuzzleSceneTest, NextOpensTheFollowingNumberAndWrapsFrom500To1) {
    useFixturePuzzles();
    open(1, 500);
    EXPECT_EQ(titleText(), "Puzzle 500\nMate In 1");
    tapButton(screen->getNextButton());
    settle();
    EXPECT_EQ(user->getPuzzle(), 1);
    EXPECT_EQ(user->getPuzzleTheme(), 1);
    EXPECT_EQ(titleText(), "Puzzle 1\nMate In 1");
    EXPECT_EQ(moves(), std::vector<std::string>{"d7d5"});
    tapButton(screen->getNextButton());
    settle();
    EXPECT_EQ(titleText(), "Puzzle 2\nMate In 1");
    EXPECT_EQ(moves(), std::vector<std::string>{"a5a4"});
}

TEST_F(PuzzleSceneTest, ReplayRestartsTheSamePuzzleOnANewBoard) {
    useFixturePuzzles();
    open(1, 1);
    play("a1a8");
    ASSERT_NE(resultDialog(), nullptr);
    tapButton(screen->getReplayButton());
    settle();
    EXPECT_EQ(resultDialog(), nullptr);
    EXPECT_EQ(user->getPuzzle(), 1);
    EXPECT_EQ(moves(), std::vector<std::string>{"d7d5"});
    EXPECT_EQ(expected(), "a1a8");
    play("a1a8");
    EXPECT_NE(resultDialog(), nullptr);
}

TEST_F(PuzzleSceneTest, AutoNextShowsTheInterstitialAtItsStepAndOtherwiseCountsDown) {
    useFixturePuzzles();
    user->setisNextPuzzle(true);
    // Theme 1 shows the advertisement every 5th finished puzzle.
    user->setPuzzleCompleteCount(4);
    open(1, 1);
    play("a1a8");
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(countdownLabel(), nullptr);
    wait(3);
    EXPECT_EQ(user->getPuzzle(), 1);

    open(1, 1);
    // Taps only: waiting for every animation would let the countdown run on.
    tapSquare("a1");
    tapSquare("a8");
    for (int i = 0; i < 600 && !resultDialog(); ++i)
        frames(1);
    EXPECT_EQ(user->getPuzzleCompleteCount(), 6);
    EXPECT_EQ(interstitials(), 1);
    std::vector<std::string> shown;
    while (countdownLabel() && shown.size() < 10) {
        const std::string text = countdownLabel()->getString();
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Next 3", "Next 2", "Next 1", "Next 0"}));
    EXPECT_EQ(user->getPuzzle(), 2);
    EXPECT_EQ(titleText(), "Puzzle 2\nMate In 1");
}

TEST_F(PuzzleSceneTest, ReplayDuringTheCountdownKeepsItAndNextCancelsIt) {
    useFixturePuzzles();
    user->setisNextPuzzle(true);
    user->setPuzzleCompleteCount(0);
    open(1, 1);
    play("a1a8");
    ASSERT_NE(countdownLabel(), nullptr);
    tapButton(screen->getReplayButton());
    EXPECT_EQ(user->getPuzzle(), 1);
    wait(2);
    EXPECT_EQ(user->getPuzzle(), 2);

    open(1, 1);
    play("a1a8");
    ASSERT_NE(countdownLabel(), nullptr);
    tapButton(screen->getNextButton());
    EXPECT_EQ(countdownLabel(), nullptr);
    wait(2);
    EXPECT_EQ(user->getPuzzle(), 2);
}

TEST_F(PuzzleSceneTest, MissingOrDamagedPuzzleSaysSoAndTheScreenKeepsWorking) {
    const std::pair<const char*, int> cases[] = {
        {"no such row", 3}, {"illegal line", 4}, {"beyond the theme", 501}};
    useFixturePuzzles();
    for (const auto& [what, number] : cases) {
        SCOPED_TRACE(what);
        open(1, number);
        EXPECT_NE(shelltest::findByText(screen, "This puzzle is missing from the puzzle database."),
                  nullptr);
        EXPECT_TRUE(moves().empty());
        EXPECT_EQ(expected(), "");
        tapButton(screen->getHintButton());
        EXPECT_EQ(hintMarks(), nullptr);
    }
    // From a missing number beyond the theme, next wraps to an existing puzzle and the notice goes.
    open(1, 501);
    tapButton(screen->getNextButton());
    settle();
    EXPECT_EQ(user->getPuzzle(), 1);
    EXPECT_EQ(screen->getChildByName(PuzzleScene::MISSING_NAME), nullptr);
    EXPECT_EQ(moves(), std::vector<std::string>{"d7d5"});
}

TEST_F(PuzzleSceneTest, HomeAndListButtonsSaveTheNumberReachedAndLeaveOnce) {
    useFixturePuzzles();
    const std::pair<const char*, bool> cases[] = {{"home", true}, {"puzzle list", false}};
    for (const auto& [what, home] : cases) {
        SCOPED_TRACE(what);
        open(1, 1);
        tapButton(screen->getNextButton());
        stage::Button* button = home ? screen->getHomeButton() : screen->getSelectButton();
        shelltest::tap(button);
        shelltest::tap(button);
        EXPECT_EQ(stored().getPuzzle(), 2);
        frames(2);
        stage::Scene* running = stage::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        stage::Node* layer = running->getChildren().front().get();
        EXPECT_EQ(dynamic_cast<PuzzleSelectScene*>(layer) != nullptr, !home);
        EXPECT_EQ(dynamic_cast<PuzzleScene*>(layer), nullptr);
        EXPECT_EQ(stage::Director::getInstance()->getSceneStackSize(), 1u);
    }
}

TEST_F(PuzzleSceneTest, InVietnameseTheTitleBannerAndResultAreTranslated) {
    SQLiteHelper::getInstance()->getLanguageData();
    useFixturePuzzles();
    user->setLanguage(LANG_VIETNAMESE);
    open(2, 1);
    const std::string title = user->getText("Puzzle") + " 1\n" + user->getText("Mate In 2");
    EXPECT_NE(user->getText("Puzzle"), "Puzzle");
    EXPECT_EQ(titleText(), title);
    play("e4e5");
    EXPECT_NE(shelltest::findByText(screen, user->getText("Incorrect Move!")), nullptr);
    EXPECT_EQ(shelltest::findByText(screen, "Incorrect Move!"), nullptr);
    play("a6a8");
    play("a8b8");
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_NE(shelltest::findByText(resultDialog(), user->getText("You win by checkmate")),
              nullptr);
    user->setLanguage(LANG_ENGLISH);
}

TEST_F(PuzzleSceneTest, ButtonsTitleAndClocksAreOnScreenAndApartInBothLanguages) {
    SQLiteHelper::getInstance()->getLanguageData();
    for (GAME_LANGUAGE language : {LANG_ENGLISH, LANG_VIETNAMESE}) {
        SCOPED_TRACE(language);
        user->setLanguage(language);
        for (int theme = 1; theme <= 5; ++theme) {
            open(theme, 1);
            expectApart();
        }
    }
}

void PuzzleSceneTest::expectApart() const {
    const stage::Rect visible(0, 0, 1440, 2560);
    std::vector<std::pair<const char*, stage::Rect>> parts = {
        {"hint", screen->getHintButton()->getWorldRect()},
        {"replay", screen->getReplayButton()->getWorldRect()},
        {"next", screen->getNextButton()->getWorldRect()},
        {"home", screen->getHomeButton()->getWorldRect()},
        {"select", screen->getSelectButton()->getWorldRect()},
        {"title", screen->getChildByName(PuzzleScene::TITLE_NAME)->getWorldRect()},
        {"white clock", screen->getWhiteClockLabel()->getWorldRect()},
        {"black clock", screen->getBlackClockLabel()->getWorldRect()},
        {"board", view()->picture()->getWorldRect()},
    };
    auto overlap = [](const stage::Rect& a, const stage::Rect& b) {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() &&
               a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        const stage::Rect& r = parts[i].second;
        EXPECT_TRUE(r.getMinX() >= 0 && r.getMinY() >= 0 && r.getMaxX() <= visible.getMaxX() &&
                    r.getMaxY() <= visible.getMaxY())
            << parts[i].first;
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(r, parts[j].second)) << parts[i].first << " / " << parts[j].first;
    }
}

} // namespace
} // namespace puzzletest

namespace puzzletest {
namespace {

// The line as it is played, the side to move, a rejected move gone from the list again.
TEST_F(PuzzleSceneTest, TheMoveListAndTheSideToMoveFollowThePuzzle) {
    useFixturePuzzles();
    open(2, 1);
    ASSERT_NE(screen->getMoveListLabel(), nullptr);
    EXPECT_EQ(screen->getMoveListLabel()->getString(), "1... Kf8");
    ASSERT_NE(screen->getSideToMoveLabel(), nullptr);
    EXPECT_TRUE(screen->getSideToMoveLabel()->isVisible());
    EXPECT_EQ(screen->getSideToMoveLabel()->getString(), "White to move");
    play("a6a7");
    EXPECT_EQ(screen->getMoveListLabel()->getString(), "1... Kf8") << "a rejected move";
    play("a6a8");
    EXPECT_EQ(screen->getMoveListLabel()->getString(), "1... Kf8 2. Ra8+ Rb8");
    EXPECT_TRUE(screen->getCheckMark().node() && !screen->getCheckMark().node()->isVisible());
    play("a8b8");
    EXPECT_EQ(screen->getMoveListLabel()->getString(), "1... Kf8 2. Ra8+ Rb8 3. Rxb8#");
    EXPECT_TRUE(screen->getCheckMark().node()->isVisible());
    EXPECT_FALSE(screen->getSideToMoveLabel()->isVisible()) << "the puzzle is over";
}

TEST_F(PuzzleSceneTest, BackClosesTheResultFirstThenReturnsToTheChooser) {
    useFixturePuzzles();
    open(1, 1);
    play("a1a8");
    ASSERT_NE(resultDialog(), nullptr);
    stage::Director::getInstance()->dispatchKeyReleased(stage::KeyCode::BACK);
    frames(2);
    EXPECT_EQ(resultDialog(), nullptr);
    stage::Director::getInstance()->dispatchKeyReleased(stage::KeyCode::BACK);
    frames(2);
    stage::Node* layer =
        stage::Director::getInstance()->getRunningScene()->getChildren().front().get();
    EXPECT_NE(dynamic_cast<PuzzleSelectScene*>(layer), nullptr);
}

} // namespace
} // namespace puzzletest
