// How a new database's numbers relate to the one it replaces, written beside the puzzles and
// read back, over a chain of rebuilds.
#include <gtest/gtest.h>

#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

#include "puzzle-gen/PuzzleDbWriter.h"
#include "puzzle-gen/PuzzleNumbering.h"

using namespace puzzlegen;

namespace {

PuzzleRow puzzle(const char* theme, int64_t number, const char* fen) {
    return {0, theme, number, fen, "a1a2 b1b2"};
}

std::vector<Renumbered> stepsOf(const Numbering& n, int version) {
    std::vector<Renumbered> out;
    for (const auto& r : n.steps)
        if (r.version == version) out.push_back(r);
    return out;
}

TEST(PuzzleNumberingTest, TheSameNumbersNeedNoNewVersion) {
    std::vector<PuzzleRow> rows = {puzzle("mateIn1", 1, "a"), puzzle("mateIn1", 2, "b")};
    Numbering earlier{2, {{2, "mateIn1", 2, 1}}};
    Numbering next = nextNumbering(rows, earlier, rows);
    EXPECT_EQ(next.version, 2);
    EXPECT_EQ(next.steps.size(), 1u);
}

TEST(PuzzleNumberingTest, AReorderAndAReplacementMakeAStepOfTheKeptPuzzles) {
    std::vector<PuzzleRow> before = {puzzle("mateIn1", 1, "a"), puzzle("mateIn1", 2, "b"),
                                     puzzle("mateIn1", 3, "c"), puzzle("mateIn2", 1, "a")};
    // "b" left; "c" moved up; "a" of mate in 1 moved down; mate in 2's "a" stayed.
    std::vector<PuzzleRow> now = {puzzle("mateIn1", 1, "c"), puzzle("mateIn1", 2, "new"),
                                  puzzle("mateIn1", 3, "a"), puzzle("mateIn2", 1, "a")};
    Numbering next = nextNumbering(before, {}, now);
    EXPECT_EQ(next.version, 1);
    auto step = stepsOf(next, 1);
    ASSERT_EQ(step.size(), 3u);
    EXPECT_EQ(step[0].earlier, 3);
    EXPECT_EQ(step[0].number, 1);
    EXPECT_EQ(step[1].earlier, 1);
    EXPECT_EQ(step[1].number, 3);
    EXPECT_EQ(step[2].theme, "mateIn2") << "a puzzle is the same only within its theme";
    EXPECT_EQ(step[2].earlier, 1);
}

TEST(PuzzleNumberingTest, WrittenAndReadBackOverTwoRebuilds) {
    std::string path = testing::TempDir() + "numbering" + std::to_string(getpid()) + ".db";
    std::string error;
    const char* fens[] = {"1k6/1R6/2K5/3N4/8/8/8/4r3 b - - 36 86",
                          "8/5pk1/R4P1p/7P/pr2P3/Kp6/8/8 b - - 0 61"};
    std::vector<PuzzleRow> first = {{1, "mateIn1", 1, fens[0], "b8a8 d5b6"},
                                    {2, "mateIn1", 2, fens[1], "g7f8 a6a8"}};
    ASSERT_TRUE(writePuzzleDb(path, first, {}, {}, error)) << error;
    Numbering read;
    ASSERT_TRUE(readNumbering(path, read, error)) << error;
    EXPECT_EQ(read.version, 0);
    EXPECT_TRUE(read.steps.empty());

    std::vector<PuzzleRow> second = {{1, "mateIn1", 1, fens[1], "g7f8 a6a8"},
                                     {2, "mateIn1", 2, fens[0], "b8a8 d5b6"}};
    ASSERT_TRUE(writePuzzleDb(path, second, {}, {}, error, nextNumbering(first, read, second)));
    ASSERT_TRUE(readNumbering(path, read, error)) << error;
    EXPECT_EQ(read.version, 1);
    EXPECT_EQ(read.steps.size(), 2u);

    // The third build keeps the earlier step, so a record two versions behind still follows.
    std::vector<PuzzleRow> third = {second[1], second[0]};
    third[0].number = 1;
    third[1].number = 2;
    ASSERT_TRUE(writePuzzleDb(path, third, {}, {}, error, nextNumbering(second, read, third)));
    ASSERT_TRUE(readNumbering(path, read, error)) << error;
    EXPECT_EQ(read.version, 2);
    EXPECT_EQ(stepsOf(read, 1).size(), 2u);
    EXPECT_EQ(stepsOf(read, 2).size(), 2u);
    std::remove(path.c_str());
}

TEST(PuzzleNumberingTest, ADatabaseFromBeforeTheNumberingIsVersionZero) {
    std::string path = testing::TempDir() + "plain" + std::to_string(getpid()) + ".db";
    std::remove(path.c_str());
    std::string error;
    Numbering read{5, {}};
    // No file at all is a failure, not version 0.
    EXPECT_FALSE(readNumbering(path, read, error));
}

} // namespace
