// Reading a puzzle for the board: only a legal position with a legal line ending in mate passes.
#include "PuzzleSceneFixture.h"

#include "puzzledb/PuzzleRecord.h"

namespace puzzletest {
namespace {

class PuzzleRecordTest : public PuzzleSceneFixture {};

TEST_F(PuzzleRecordTest, OnlyASolvableRowIsUsableAndNothingStaleLeaks) {
    useDatabase({{"mateIn1", 1, RICH_FEN, RICH_LINE},
                 {"mateIn1", 2, "not a fen", RICH_LINE},
                 {"mateIn1", 3, RICH_FEN, "d7d5 a1a9"},
                 {"mateIn1", 4, RICH_FEN, "d7d5 a1a7"},
                 {"mateIn1", 5, RICH_FEN, "d7d5"},
                 {"mateIn1", 6, RICH_FEN, ""},
                 {"mateIn2", 1, STALEMATE_FEN, STALEMATE_LINE}});
    struct Case {
        const char* what;
        int theme, number;
        bool usable;
    };
    const Case cases[] = {
        {"a good row", 1, 1, true},
        {"damaged FEN", 1, 2, false},
        {"move off the board", 1, 3, false},
        {"line that does not mate", 1, 4, false},
        {"opponent's move only", 1, 5, false},
        {"empty line", 1, 6, false},
        {"no such row", 1, 7, false},
        {"another theme", 2, 1, true},
        {"theme 0", 0, 1, false},
        {"theme 6", 6, 1, false},
    };
    SQLiteHelper& db = *SQLiteHelper::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good row read just before must not lend its FEN to the next one.
        ASSERT_TRUE(PuzzleRecord::read(db, 1, 1).usable);
        const PuzzleRecord record = PuzzleRecord::read(db, c.number, c.theme);
        EXPECT_EQ(record.usable, c.usable);
        if (!c.usable) {
            EXPECT_EQ(record.fen, "");
            EXPECT_EQ(record.line, "");
        }
    }
}

TEST_F(PuzzleRecordTest, AnyWhitespaceBetweenMovesGivesTheCleanLine) {
    const char* messy = "  g7f8  a6a8\tb4b8 \t a8b8\n";
    useDatabase({{"mateIn2", 1, MATE2_FEN, MATE2_LINE}, {"mateIn2", 2, MATE2_FEN, messy}});
    const PuzzleRecord clean = PuzzleRecord::read(*SQLiteHelper::getInstance(), 1, 2);
    const PuzzleRecord record = PuzzleRecord::read(*SQLiteHelper::getInstance(), 2, 2);
    ASSERT_TRUE(record.usable);
    EXPECT_EQ(record.line, MATE2_LINE);
    EXPECT_EQ(record.line, clean.line);
    EXPECT_EQ(record.moves, (std::vector<std::string>{"g7f8", "a6a8", "b4b8", "a8b8"}));
    EXPECT_EQ(splitMoveLine(messy), record.moves);
    EXPECT_TRUE(splitMoveLine(" \t\n").empty());
}

// Found by the puzzle row fuzz target: a FEN the check reads with its stray spaces, which the
// board then read otherwise (no move for the side to move). The board gets the checked FEN.
TEST_F(PuzzleRecordTest, TheBoardGetsTheFenAsTheCheckReadIt) {
    const PuzzleRecord record =
        PuzzleRecord::fromRow(" 6k1/2Pp1ppp/8/4P3/3n4/4P3/8/R3K2R  b KQ - 0 1", RICH_LINE);
    ASSERT_TRUE(record.usable);
    EXPECT_EQ(record.fen, RICH_FEN);
}

TEST_F(PuzzleRecordTest, OpponentSideComesFromTheSideToMove) {
    const std::pair<const char*, bool> cases[] = {
        {RICH_FEN, false}, {"7k/8/8/8/8/8/8/K7 w - - 0 1", true}, {"7k/8/8/8/8/8/8/K7 b", false},
        {"", true},        {"7k/8/8/8/8/8/8/K7", true},
    };
    for (const auto& [fen, white] : cases) {
        PuzzleRecord record;
        record.fen = fen;
        EXPECT_EQ(record.opponentIsWhite(), white) << fen;
    }
}

TEST_F(PuzzleRecordTest, EveryShippedPuzzleIsUsable) {
    SQLiteHelper& db = *SQLiteHelper::getInstance();
    ASSERT_GT(db.getCount(), 0);
    int usable = 0;
    for (int theme = 1; theme <= 5; ++theme)
        for (int number = 1; number <= 500; ++number) {
            const std::string line = db.getAnswerStr(number, puzzleThemeName(theme));
            if (line.empty()) continue; // not shipped yet
            EXPECT_TRUE(PuzzleRecord::read(db, number, theme).usable)
                << "theme " << theme << " puzzle " << number;
            ++usable;
        }
    EXPECT_EQ(usable, db.getCount());
}

} // namespace
} // namespace puzzletest
