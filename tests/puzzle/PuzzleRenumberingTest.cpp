// A new puzzle database that numbers its puzzles anew: the solved marks and the current puzzle
// follow their puzzles, and nothing is lost when the database cannot say where they went.
#include "puzzle/PuzzleRenumbering.h"
#include "puzzle/SQLiteHelperFixture.h"
#include "user/UserModel.h"

namespace {

std::vector<bool> marks(const std::string& text) {
    std::vector<bool> out;
    for (char c : text)
        out.push_back(c == '1');
    return out;
}

struct MarksCase {
    const char* name;
    const char* before;
    Renumbering step;
    const char* after;
};

class RenumberedMarksTest : public ::testing::TestWithParam<MarksCase> {};

TEST_P(RenumberedMarksTest, MarksFollowTheirPuzzles) {
    const MarksCase& c = GetParam();
    EXPECT_EQ(renumberedMarks(marks(c.before), c.step), marks(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RenumberedMarksTest,
    ::testing::Values(
        MarksCase{"Reordered", "11000", {{1, 4}, {2, 1}, {3, 2}, {4, 3}, {5, 5}}, "10010"},
        // Puzzle 2 was replaced: its mark leaves with it, the newcomer at 2 is unsolved.
        MarksCase{"ReplacedPuzzleTakesItsMark", "11100", {{1, 1}, {3, 3}, {4, 2}, {5, 5}}, "10100"},
        MarksCase{"EverythingReplaced", "11111", {}, "00000"},
        // Numbers from a damaged step that address no mark, or no puzzle, are passed over.
        MarksCase{"OutOfRange", "11", {{0, 1}, {2, 0}, {9, 2}, {1, -3}}, "00"},
        // A short mark string (an old record) still moves a mark to a number beyond it.
        MarksCase{"GrowsToTheNewNumber", "1", {{1, 4}}, "0001"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenumberedPuzzleTest, TheCurrentPuzzleMovesOrStaysInPlace) {
    EXPECT_EQ(renumberedPuzzle(3, {{3, 7}}), 7);
    EXPECT_EQ(renumberedPuzzle(3, {{1, 3}}), 3) << "a replaced puzzle's place is kept";
    EXPECT_EQ(renumberedPuzzle(0, {{1, 3}}), 0);
}

class FollowNumberingTest : public SQLiteHelperTest {
protected:
    void SetUp() override {
        SQLiteHelperTest::SetUp();
        user.setPuzzles_win({marks("1100"), marks("0110"), marks(""), marks(""), marks("")});
        user.setPuzzleTheme(2);
        user.setPuzzle(3);
    }
    void open() { ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true)); }

    UserModel user;
    SQLiteHelper db;
};

TEST_F(FollowNumberingTest, TwoStepsAreTakenInTurn) {
    makeDatabase("chesspuzzle.db",
                 {"CREATE TABLE PUZZLE (ID INTEGER PRIMARY KEY, THEME TEXT, THEME_ID INTEGER, "
                  "FEN TEXT, MOVES TEXT, RATING INTEGER)",
                  "CREATE TABLE NUMBERING (VERSION INTEGER)", "INSERT INTO NUMBERING VALUES (2)",
                  "CREATE TABLE RENUMBERING (VERSION INTEGER, THEME TEXT, EARLIER_ID INTEGER, "
                  "THEME_ID INTEGER)",
                  // Version 1 swaps mate in 1's first two and moves mate in 2's 3 to 1.
                  "INSERT INTO RENUMBERING VALUES (1, 'mateIn1', 1, 2), (1, 'mateIn1', 2, 1), "
                  "(1, 'mateIn2', 3, 1), (1, 'mateIn2', 2, 4)",
                  // Version 2 keeps mate in 1 and moves mate in 2's 1 on to 2.
                  "INSERT INTO RENUMBERING VALUES (2, 'mateIn1', 1, 1), (2, 'mateIn1', 2, 2), "
                  "(2, 'mateIn2', 1, 2), (2, 'mateIn2', 4, 4)"});
    open();
    ASSERT_TRUE(followPuzzleNumbering(user, db));
    auto moved = user.getPuzzles_win();
    EXPECT_EQ(moved[0], marks("1100"));
    EXPECT_EQ(moved[1], marks("0101"));
    EXPECT_EQ(user.getPuzzle(), 2) << "mate in 2's puzzle 3 is now its number 2";
    EXPECT_EQ(user.getPuzzleNumbering(), 2);
    EXPECT_FALSE(followPuzzleNumbering(user, db)) << "once there, nothing more moves";
}

TEST_F(FollowNumberingTest, AnOlderDatabaseOrALaterRecordLeavesTheMarks) {
    makePuzzleDatabase();
    open();
    EXPECT_FALSE(followPuzzleNumbering(user, db));
    user.setPuzzleNumbering(3);
    makeDatabase("numbered.db",
                 {"CREATE TABLE NUMBERING (VERSION INTEGER)", "INSERT INTO NUMBERING VALUES (2)"});
    ASSERT_TRUE(db.openDatabase("numbered.db", false));
    EXPECT_FALSE(followPuzzleNumbering(user, db));
    EXPECT_EQ(user.getPuzzles_win()[1], marks("0110"));
    EXPECT_EQ(user.getPuzzleNumbering(), 3);
}

TEST_F(FollowNumberingTest, AStepThatCannotBeReadMovesNothing) {
    makeDatabase("chesspuzzle.db",
                 {"CREATE TABLE NUMBERING (VERSION INTEGER)", "INSERT INTO NUMBERING VALUES (1)"});
    open();
    EXPECT_FALSE(followPuzzleNumbering(user, db));
    EXPECT_EQ(user.getPuzzles_win()[0], marks("1100"));
    EXPECT_EQ(user.getPuzzle(), 3);
    EXPECT_EQ(user.getPuzzleNumbering(), 0) << "tried again at the next start";
}

} // namespace
