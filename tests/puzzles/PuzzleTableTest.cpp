// Structural checks of puzzle rows and FEN text: each broken row is named with its fault.
#include <gtest/gtest.h>

#include "puzzle-gen/PositionText.h"
#include "puzzle-gen/PuzzleTable.h"

using namespace puzzlegen;

namespace {

const char* kGoodFen = "1k6/1R6/2K5/3N4/8/8/8/4r3 b - - 36 86";

struct FenCase {
    const char* fen;
    bool good;
};

// The tools take FEN text only through the position model's reader.
class FenCheckTest : public ::testing::TestWithParam<FenCase> {};

TEST_P(FenCheckTest, AcceptsOnlyWellFormedFen) {
    EXPECT_EQ(fenProblem(GetParam().fen).empty(), GetParam().good)
        << GetParam().fen << ": " << fenProblem(GetParam().fen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FenCheckTest,
    ::testing::Values(
        FenCase{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true},
        FenCase{"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2", true},
        FenCase{"1k6/1R6/2K5/3N4/8/8/8/4r3 b - - 36 86", true},
        FenCase{"1k6/1R6/2K5/3N4/8/8/8/4r3 b - -", false},      // counters missing
        FenCase{"1k6/1R6/2K5/3N4/8/8/8 b - - 0 1", false},      // seven ranks
        FenCase{"1k6/1R6/2K5/3N5/8/8/8/4r3 b - - 0 1", false},  // nine squares on a rank
        FenCase{"1k6/1R6/2K5/3X4/8/8/8/4r3 b - - 0 1", false},  // unknown piece
        FenCase{"1k6/1R6/8/3N4/8/8/8/4r3 b - - 0 1", false},    // no white king
        FenCase{"1k6/1R6/2K5/3N4/8/8/8/4r2P b - - 0 1", false}, // pawn on the first rank
        FenCase{"1k6/1R6/2K5/3N4/8/8/8/4r3 x - - 0 1", false},  // side to move
        FenCase{"1k6/1R6/2K5/3N4/8/8/8/4r3 b K - 0 1", false},  // castling without king and rook
        FenCase{"1k6/1R6/2K5/3N4/8/8/8/4r3 b - e4 0 1", false}, // en-passant square on rank 4
        FenCase{"1k6/1R6/2K5/3N4/8/8/8/4r3 b - - 0 1\nquit", false}, // a second command smuggled in
        FenCase{"1k6/1R6/2K5/3N4/8/8/8/4r3 b - - 0 1 extra", false}));

PuzzleRow row(int64_t id, const std::string& theme, int64_t number, const std::string& fen,
              const std::string& moves) {
    return {id, theme, number, fen, moves};
}

std::vector<std::string> faultKinds(const std::vector<PuzzleRow>& rows) {
    std::vector<std::string> kinds;
    for (const auto& f : structuralFaults(rows))
        kinds.push_back(std::to_string(f.row) + " " + f.fault.kind);
    return kinds;
}

TEST(StructuralFaultsTest, SoundRowsHaveNone) {
    std::vector<PuzzleRow> rows = {
        row(1, "mateIn1", 1, kGoodFen, "b8a8 d5b6"),
        row(2, "mateIn2", 1, "8/8/8/8/8/r5pk/8/6RK w - - 0 74", "g1g2 a3a1 g2g1 g3g2")};
    EXPECT_TRUE(faultKinds(rows).empty());
}

TEST(StructuralFaultsTest, NamesEachBrokenRow) {
    std::vector<PuzzleRow> rows = {
        row(1, "mateIn1", 1, kGoodFen, "b8a8 d5b6"),
        row(2, "mateIn6", 1, "8/8/8/8/8/8/8/k6K w - - 0 1", "h1g1 a1b1"), // unknown theme
        row(3, "mateIn1", 2, "8/8/8/8/8/8/8/k6K w - - 0", "h1g1 a1b1"),   // FEN
        row(4, "mateIn1", 3, "8/8/8/8/8/8/8/k6K w - - 0 1", "h1g1"),      // too short for its theme
        row(5, "mateIn1", 4, "8/8/8/8/8/8/8/k6K b - - 0 1", "a1b1  h1g1"), // double space
        row(6, "mateIn1", 5, "8/8/8/8/8/8/8/k6K b - - 0 1", "a1b1 h1g9"),  // not a UCI move
        row(7, "mateIn1", 6, "1k6/1R6/2K5/3N4/8/8/8/4r3 b - - 0 1",
            "b8a8 d5b6"),                                                  // same position as row 0
        row(8, "mateIn1", 6, "8/8/8/8/8/8/8/k6K b - - 0 2", "a1b1 h1g1"),  // number 6 twice
        row(9, "mateIn1", 9, "8/8/8/8/8/8/8/k5K1 b - - 0 2", "a1b1 g1f1"), // 7 and 8 missing
        // ...Rg1+ Rf1 Rxf1#: a mate in 1 with a rook thrown in the way.
        row(10, "mateIn2", 1, "5R2/8/8/8/6P1/1k6/p5r1/K7 w - - 4 62", "g4g5 g2g1 f8f1 g1f1"),
    };
    std::vector<std::string> expected = {"1 theme",  "2 syntax",    "3 syntax",
                                         "4 syntax", "5 syntax",    "6 duplicate",
                                         "9 padded", "7 numbering", "8 numbering"};
    EXPECT_EQ(faultKinds(rows), expected);
}

TEST(ThemeNamesTest, MapBothWays) {
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(themeNumber(themeName(n)), n);
    EXPECT_EQ(themeNumber("mateIn0"), 0);
    EXPECT_EQ(themeNumber("MateIn1"), 0);
}

} // namespace

namespace {

TEST(MoveFormTest, AcceptsOnlyUciMoves) {
    for (const char* good : {"e2e4", "a7a8q", "h2h1n", "b7b8r", "c2c1b"})
        EXPECT_TRUE(wellFormedMove(good)) << good;
    for (const char* bad : {"", "e2e", "e2e4k", "e2e9", "i2e4", "E2E4", "e2-e4", "e7e8qq", "e2e4 "})
        EXPECT_FALSE(wellFormedMove(bad)) << bad;
}

} // namespace
