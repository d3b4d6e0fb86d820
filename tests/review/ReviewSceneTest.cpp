#include "ReviewSceneTestSupport.h"

#include "review/EvalGraph.h"
#include "review/ReviewTexts.h"
#include "stage/DrawNode.h"

using namespace reviewtest;

namespace {

// The arrow is the board picture's last drawing: it has a shape when a best move is shown.
bool showsArrow(ReviewScene* screen) {
    stage::Node* board = shelltest::findByImage(screen, "board_2.png");
    if (!board) return false;
    auto* arrow = dynamic_cast<stage::DrawNode*>(board->getChildren().back().get());
    return arrow && arrow->getShapeCount() > 0;
}

TEST_F(ReviewSceneFixture, AReviewedFileShowsAtOnceAndStepsToTheBlunder) {
    const std::string path = writeReviewedGame("reviewed.pgn");
    ASSERT_NE(open({path, ""}), nullptr);
    EXPECT_FALSE(screen->isAnalysing());
    EXPECT_EQ(engines.started(), 0u); // nothing asked of an engine
    EXPECT_TRUE(screen->getReview().complete());
    const std::string accuracy =
        "Accuracy: White " +
        review::percentText(screen->getReview().accuracy(chess::Color::White)) + "   Black " +
        review::percentText(screen->getReview().accuracy(chess::Color::Black));
    EXPECT_TRUE(shows(accuracy)) << accuracy;
    EXPECT_TRUE(shows("Start position"));
    // The engine played on as the game did: its line runs on into the next position's.
    EXPECT_TRUE(shows("Best line: 1. e4 e5 2. Nf3 Nc6"));
    EXPECT_TRUE(showsArrow(screen));

    screen->onNextMistake();
    EXPECT_EQ(screen->currentPosition(), 6u);
    EXPECT_TRUE(shows("3... Nf6??  Blunder"));
    EXPECT_TRUE(shows("Better: 3... g6"));
    EXPECT_TRUE(shows("Best line: 4. Qxf7#"));
    EXPECT_TRUE(shows("#1"));
    EXPECT_TRUE(shows("Nf6??")); // in the move list

    screen->step(1);
    EXPECT_TRUE(shows("4. Qxf7#  Best move"));
    EXPECT_TRUE(shows("1-0"));
    EXPECT_FALSE(showsArrow(screen)); // the game is over
    screen->step(-10000);
    EXPECT_EQ(screen->currentPosition(), 0u);
    screen->step(3);
    EXPECT_TRUE(shows("2. Qh5  Good move"));
}

TEST_F(ReviewSceneFixture, TapsOnTheGraphAndTheMoveListPickAPosition) {
    ASSERT_NE(open({writeReviewedGame("reviewed.pgn"), ""}), nullptr);
    stage::Node* graph =
        shelltest::findNode(screen, [](stage::Node* n) { return n->getName() == "EVAL_GRAPH"; });
    ASSERT_NE(graph, nullptr);
    const stage::Rect box = graph->getWorldRect();
    shelltest::tapAt({box.getMaxX() - 2, box.getMidY()});
    EXPECT_EQ(screen->currentPosition(), 7u);
    shelltest::tapAt({box.getMinX() + 2, box.getMidY()});
    EXPECT_EQ(screen->currentPosition(), 0u);
    stage::Node* move = shelltest::findByText(screen, "Qh5");
    ASSERT_NE(move, nullptr);
    shelltest::tap(move);
    EXPECT_EQ(screen->currentPosition(), 3u);
}

TEST_F(ReviewSceneFixture, AGameIsReviewedInTheBackgroundAndCancelLeavesItsFileAsItWas) {
    engines.holdSearches = true;
    const std::string path = writeGame(OWN_GAME, SCHOLARS_MATE_PGN);
    ASSERT_NE(open({path, ""}), nullptr);
    EXPECT_TRUE(screen->isAnalysing());
    EXPECT_TRUE(shows("Analysing… 0%"));
    ASSERT_TRUE(framesUntil([&] { return engines.last() && engines.last()->searches() == 1; }));
    engines.last()->answerSearch();
    ASSERT_TRUE(framesUntil([&] { return shows("Analysing… 14%"); }));
    // The screen stays in use meanwhile.
    screen->step(2);
    EXPECT_EQ(screen->currentPosition(), 2u);
    shelltest::tap(shelltest::findByText(screen, "Cancel"));
    EXPECT_FALSE(screen->isAnalysing());
    EXPECT_TRUE(shows("Not reviewed"));
    EXPECT_TRUE(shows("Review"));
    EXPECT_FALSE(screen->getReview().eval(0).has_value()); // what was found is dropped
    frames(10);
    EXPECT_EQ(readWhole(path), SCHOLARS_MATE_PGN);

    engines.holdSearches = false;
    shelltest::tap(shelltest::findByText(screen, "Review"));
    ASSERT_TRUE(framesUntil([&] { return !screen->isAnalysing(); }));
    EXPECT_TRUE(screen->getReview().complete());
    EXPECT_NE(readWhole(path).find("Nf6 $4"), std::string::npos);
    EXPECT_TRUE(shows("Accuracy: White " +
                      review::percentText(screen->getReview().accuracy(chess::Color::White)) +
                      "   Black " +
                      review::percentText(screen->getReview().accuracy(chess::Color::Black))));
}

TEST_F(ReviewSceneFixture, LeavingTheScreenLetsTheReviewFinishAndReopeningShowsIt) {
    const std::string path = writeGame(OWN_GAME, SCHOLARS_MATE_PGN);
    engines.holdSearches = true;
    ASSERT_NE(open({path, ""}), nullptr);
    shelltest::showOnly(stage::Scene::create()); // the screen is left
    screen = nullptr;
    ASSERT_TRUE(eventually([&] { return engines.last() && engines.last()->searches() == 1; }));
    engines.last()->holdSearches = false;
    engines.last()->answerSearch();
    ASSERT_TRUE(eventually([&] { return !service()->busy(); }));
    EXPECT_NE(readWhole(path).find("Nf6 $4"), std::string::npos);
    ASSERT_NE(open({path, ""}), nullptr);
    EXPECT_FALSE(screen->isAnalysing());
    EXPECT_EQ(engines.started(), 1u);
}

TEST_F(ReviewSceneFixture, TheGameScreensTextServesWhenTheFileHoldsAnotherGame) {
    const std::string path = writeGame(OWN_GAME, "[Event \"?\"]\n\n1. d4 d5 *\n");
    ASSERT_NE(open({path, SCHOLARS_MATE_PGN}), nullptr);
    EXPECT_EQ(screen->getReview().plies(), 7u);
    ASSERT_TRUE(framesUntil([&] { return !screen->isAnalysing(); }));
    EXPECT_TRUE(screen->getReview().complete());
    // The file's own game is not overwritten with another game's review.
    EXPECT_EQ(readWhole(path), "[Event \"?\"]\n\n1. d4 d5 *\n");
}

TEST_F(ReviewSceneFixture, AnUnreadableGameAndAMissingEngineAreSaidPlainly) {
    ASSERT_NE(open({writeGame("broken.pgn", "1. e4 Ke7 2. Kxe8 *"), ""}), nullptr);
    EXPECT_FALSE(screen->hasGame());
    EXPECT_TRUE(shows("This game cannot be read."));
    screen->onNextMistake(); // nothing to do, and no crash
    screen->step(1);

    engines.failToStart = true;
    ASSERT_NE(open({writeGame(OWN_GAME, SCHOLARS_MATE_PGN), ""}), nullptr);
    ASSERT_TRUE(framesUntil([&] { return !screen->isAnalysing(); }));
    EXPECT_TRUE(shows("The computer player could not be started."));
    EXPECT_TRUE(shows("Review"));
}

// An engine that keeps the review waiting is said to be tried again; one that fails for good
// is said to have done what it did, and Review asks a new one.
TEST_F(ReviewSceneFixture, AStalledOrFaultyEngineIsSaidAsItIs) {
    engine::EngineBridge::Timeouts timeouts;
    timeouts.noticeSilence = std::chrono::milliseconds(30);
    service()->setTimeouts(timeouts);
    engines.holdSearches = true;
    ASSERT_NE(open({writeGame(OWN_GAME, SCHOLARS_MATE_PGN), ""}), nullptr);
    EXPECT_TRUE(framesUntil(
        [&] { return shows("The computer player is not answering. Trying again..."); }));
    EXPECT_TRUE(shelltest::screenshot("review_engine_stalled"));
    screen->onCancel();
    service()->setTimeouts({});

    engines.holdSearches = false;
    engines.script[std::string(chess::START_FEN)] = {"cp 20", "a1a8"};
    screen->onStartReview();
    ASSERT_TRUE(framesUntil([&] { return !screen->isAnalysing(); }));
    EXPECT_TRUE(shows("The computer player made an illegal move."));
    EXPECT_TRUE(shelltest::screenshot("review_engine_illegal"));
    engines.script.clear();
    screen->onStartReview();
    ASSERT_TRUE(framesUntil([&] { return !screen->isAnalysing(); }));
    EXPECT_TRUE(screen->getReview().complete());
}

TEST_F(ReviewSceneFixture, TheScreenSpeaksVietnamese) {
    SQLiteHelper::getInstance()->getLanguageData();
    user->setLanguage(LANG_VIETNAMESE);
    ASSERT_NE(open({writeReviewedGame("reviewed.pgn"), ""}), nullptr);
    screen->onNextMistake();
    EXPECT_TRUE(shows("Phân tích ván cờ"));
    EXPECT_TRUE(shows("3... Nf6??  Nước hớ"));
    EXPECT_TRUE(shows("Nước tốt hơn: 3... g6"));
    EXPECT_TRUE(shows("Biến tốt nhất: 4. Qxf7#"));
    EXPECT_TRUE(shows("Lỗi tiếp theo"));
    user->setLanguage(LANG_ENGLISH);
}

// Each position on show names the opening the game has reached there.
TEST_F(ReviewSceneFixture, TheOpeningReachedIsNamed) {
    engines.holdSearches = true;
    const std::string najdorf = "[Event \"?\"]\n\n1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 "
                                "5. Nc3 a6 6. Kd2 *\n";
    ASSERT_NE(open({writeGame(OWN_GAME, najdorf), ""}), nullptr);
    EXPECT_FALSE(shows("B00  King's Pawn Game"));
    screen->step(1);
    EXPECT_TRUE(shows("B00  King's Pawn Game"));
    screen->step(9);
    EXPECT_TRUE(shows("B90  Sicilian Defense: Najdorf Variation"));
    screen->step(1); // out of the book: the name stays
    EXPECT_TRUE(shows("B90  Sicilian Defense: Najdorf Variation"));
}

// A file from elsewhere is never written: its review goes into a new file, and the screen says
// so.
TEST_F(ReviewSceneFixture, AReviewOfAFileFromElsewhereGoesIntoANewFile) {
    const std::string path = writeGame("from-elsewhere.pgn", SCHOLARS_MATE_PGN);
    ASSERT_NE(open({path, ""}), nullptr);
    ASSERT_TRUE(framesUntil([&] { return !screen->isAnalysing(); }));
    EXPECT_TRUE(screen->getReview().complete());
    EXPECT_TRUE(shows("The review is saved as a new game; the file you opened is unchanged."));
    EXPECT_EQ(readWhole(path), SCHOLARS_MATE_PGN);
    const std::string copy = service()->status().savedPath;
    EXPECT_NE(copy, path);
    EXPECT_NE(readWhole(copy).find("Nf6 $4"), std::string::npos) << readWhole(copy);
    // Opened again, the file shows the review kept in the copy: nothing to ask, no new copy.
    const std::size_t started = engines.started();
    ASSERT_NE(open({path, ""}), nullptr);
    EXPECT_FALSE(screen->isAnalysing());
    EXPECT_TRUE(screen->getReview().complete());
    EXPECT_EQ(engines.started(), started);
    screen->onStartReview();
    ASSERT_TRUE(framesUntil([&] { return !screen->isAnalysing(); }));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PgnArchive::folder()))
        files += entry.path().extension() == ".pgn";
    EXPECT_EQ(files, 2u) << "the file and its one review copy";
    EXPECT_EQ(readWhole(path), SCHOLARS_MATE_PGN);
}

TEST_F(ReviewSceneFixture, ABlackPlayerSeesTheBoardFromBlacksSide) {
    std::string text = SCHOLARS_MATE_PGN;
    text.replace(text.find("[Black \"?\"]"), 11, "[Black \"Player\"]");
    ASSERT_NE(open({writeGame("black.pgn", text), ""}), nullptr);
    stage::Node* board = shelltest::findByImage(screen, "board_2.png");
    ASSERT_NE(board, nullptr);
    // The file letters run h..a from the left.
    stage::Node* h = shelltest::findByText(board, "h");
    stage::Node* a = shelltest::findByText(board, "a");
    ASSERT_TRUE(h && a);
    EXPECT_LT(h->getWorldRect().getMidX(), a->getWorldRect().getMidX());
}

} // namespace
