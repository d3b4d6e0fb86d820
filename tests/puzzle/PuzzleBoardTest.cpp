// The board's puzzle operations on the puzzle screen: rejection and exact take-back, hints.
#include "PuzzleSceneFixture.h"

#include "stage/DrawNode.h"

namespace puzzletest {
namespace {

class PuzzleBoardTest : public PuzzleSceneFixture {};

struct Snapshot {
    std::string position;
    std::vector<std::string> moves;
    std::vector<std::string> kingTargets, pawnTargets;
    bool whiteClock;
    bool operator==(const Snapshot&) const = default;
};

TEST_F(PuzzleBoardTest, RejectedMoveIsTakenBackExactlyAndTheRightMoveStillWins) {
    const std::pair<const char*, const char*> cases[] = {
        {"quiet move", "a1a2"},     {"capture", "e3d4"},
        {"en passant", "e5d6"},     {"promotion without mate", "c7c8n"},
        {"short castling", "e1g1"}, {"long castling", "e1c1"},
    };
    useFixturePuzzles();
    for (const auto& [what, move] : cases) {
        SCOPED_TRACE(what);
        open(1, 1);
        auto snapshot = [this] {
            return Snapshot{position(), moves(), targetsOf("e1"), targetsOf("e5"),
                            ChessClock::getInstance()->getIsRunningForWhite()};
        };
        const Snapshot before = snapshot();
        ASSERT_EQ(before.moves, std::vector<std::string>{"d7d5"});
        ASSERT_TRUE(before.whiteClock);
        play(move);
        EXPECT_EQ(banners(), 1);
        EXPECT_NE(shelltest::findByText(screen, "Incorrect Move!"), nullptr);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(resultDialog(), nullptr);
        play("a1a8");
        ASSERT_NE(resultDialog(), nullptr);
        EXPECT_NE(shelltest::findByText(resultDialog(), "You win by checkmate"), nullptr);
        EXPECT_EQ(banners(), 0);
    }
}

// The message takes the turn line's place, so a second rejection shows it once and it never
// covers "White to move"; the next accepted move brings the turn line back.
TEST_F(PuzzleBoardTest, RejectionsShowOneMessageThatTheNextAcceptedMoveClears) {
    useFixturePuzzles();
    open(2, 1); // g7f8, then a6a8 b4b8 a8b8
    ASSERT_EQ(moves(), std::vector<std::string>{"g7f8"});
    play("e4e5");
    play("e4e5");
    EXPECT_EQ(banners(), 1);
    EXPECT_EQ(shelltest::findByText(screen, "White to move"), nullptr);
    play("a6a8");
    EXPECT_EQ(banners(), 0);
    EXPECT_NE(shelltest::findByText(screen, "White to move"), nullptr);
    EXPECT_EQ(moves(), (std::vector<std::string>{"g7f8", "a6a8", "b4b8"}));
}

TEST_F(PuzzleBoardTest, HintMarksTheTwoSquaresOnceAndNothingWhenTheLineIsUsedUp) {
    useFixturePuzzles();
    open(1, 1);
    tapButton(screen->getHintButton());
    auto* marks = dynamic_cast<stage::DrawNode*>(hintMarks());
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->getShapeCount(), 2u);
    // a1 and a8 for white at the bottom: columns 0, rows 0 and 7, squares of 180.
    EXPECT_EQ(marks->getShapes()[0].a, stage::Vec2(0, 0));
    EXPECT_EQ(marks->getShapes()[0].b, stage::Vec2(180, 180));
    EXPECT_EQ(marks->getShapes()[1].a, stage::Vec2(0, 7 * 180));
    EXPECT_EQ(marks->getShapes()[1].b, stage::Vec2(180, 8 * 180));
    tapButton(screen->getHintButton());
    int shown = 0;
    for (const auto& child : view()->picture()->getChildren())
        shown += child->getTag() == 65535;
    EXPECT_EQ(shown, 1);
    play("a1a8");
    EXPECT_EQ(hintMarks(), nullptr); // gone when the piece started to move
    ASSERT_NE(resultDialog(), nullptr);
    tapButton(screen->getHintButton());
    EXPECT_EQ(hintMarks(), nullptr);
}

TEST_F(PuzzleBoardTest, HintOnAFlippedBoardMarksTheSquaresAsShown) {
    useFixturePuzzles();
    open(1, 5);
    ASSERT_TRUE(view()->blackAtBottom());
    tapButton(screen->getHintButton());
    auto* marks = dynamic_cast<stage::DrawNode*>(hintMarks());
    ASSERT_NE(marks, nullptr);
    const std::optional<chess::Move> move = screen->expectedMove();
    ASSERT_TRUE(move.has_value());
    const stage::Vec2 half(90, 90);
    EXPECT_EQ(marks->getShapes()[0].a, view()->centre(move->from()) - half);
    EXPECT_EQ(marks->getShapes()[1].a, view()->centre(move->to()) - half);
    // Seen from black's side a square of the first rank is in the top row.
    EXPECT_GE(view()->centre(chess::F1).y, 7 * 180);
}

TEST_F(PuzzleBoardTest, PromotionMustCarryTheStoredLetter) {
    useFixturePuzzles();
    open(1, 5); // g2h1, then f2f1q mates
    ASSERT_EQ(expected(), "f2f1q");
    play("f2f1n");
    EXPECT_EQ(banners(), 1);
    EXPECT_EQ(view()->shownOn(chess::F2),
              chess::makePiece(chess::Color::Black, chess::PieceType::Pawn));
    play("f2f1q");
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_NE(shelltest::findByText(resultDialog(), "You win by checkmate"), nullptr);
}

} // namespace
} // namespace puzzletest
