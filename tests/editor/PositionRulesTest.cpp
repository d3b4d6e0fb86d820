#include "editor/PositionRules.h"
#include "editor/EditorGridSupport.h"
#include "editor/EditorSquares.h"
#include "editor/KingInCheckRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using editortest::gridFromPlacement;

struct PlacementCase {
    const char* what;
    const char* placement;
    bool valid;
};

TEST(PositionRulesTest, CountingAndPawnRules) {
    const std::vector<PlacementCase> cases = {
        {"empty board", "8/8/8/8/8/8/8/8", false},
        {"two lone kings", "4k3/8/8/8/8/8/8/4K3", true},
        {"no white king", "4k3/8/8/8/8/8/8/8", false},
        {"no black king", "8/8/8/8/8/8/8/4K3", false},
        {"two white kings", "4k3/8/8/8/8/8/8/K3K3", false},
        {"two black kings", "k3k3/8/8/8/8/8/8/4K3", false},
        {"two white kings with much else", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBKR", false},
        {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", true},
        {"8 pawns and a second queen", "4k3/8/8/8/8/Q7/PPPPPPPP/3QK3", false},
        {"7 pawns and a second queen", "4k3/8/8/8/8/Q7/PPPPPPP1/3QK3", true},
        {"3 rooks and 7 pawns", "4k3/8/8/8/8/R7/PPPPPPP1/R3K2R", true},
        {"3 rooks and 8 pawns", "4k3/8/8/8/8/R7/PPPPPPPP/R3K2R", false},
        {"3 black knights and 8 black pawns", "nn2k2n/pppppppp/8/8/8/8/8/4K3", false},
        {"3 black bishops and 7 black pawns", "bb2k2b/ppppppp1/8/8/8/8/8/4K3", true},
        {"9 queens, no pawns", "4k3/8/8/8/8/8/QQQQQQQQ/3QK3", true},
        {"10 queens, no pawns", "4k3/8/8/8/8/Q7/QQQQQQQQ/3QK3", false},
        {"white pawn on rank 1", "4k3/8/8/8/8/8/8/P3K3", false},
        {"white pawn on rank 8", "P3k3/8/8/8/8/8/8/4K3", false},
        {"black pawn on rank 1", "4k3/8/8/8/8/8/8/p3K3", false},
        {"black pawn on rank 8", "p3k3/8/8/8/8/8/8/4K3", false},
        {"pawns on ranks 2 and 7", "4k3/p6P/8/8/8/8/p6P/4K3", true},
        {"pawn on h1", "4k3/8/8/8/8/8/8/4K2p", false},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(isValidPosition(gridFromPlacement(c.placement)), c.valid) << c.what;
    }
}

TEST(PositionRulesTest, HandRuleCountsPromotionsAboveTheStartingSet) {
    struct Case {
        PieceCounts counts;
        bool valid;
    };
    const std::vector<Case> cases = {
        {{{KING, 1}}, true},
        {{}, false},
        {{{KING, 2}}, false},
        {{{KING, 1}, {PAWN, 8}}, true},
        {{{KING, 1}, {PAWN, 9}}, false},
        {{{KING, 1}, {PAWN, 8}, {QUEEN, 1}, {ROOK, 2}, {KNIGHT, 2}, {BISHOP, 2}}, true},
        {{{KING, 1}, {PAWN, 8}, {KNIGHT, 3}}, false},
        {{{KING, 1}, {PAWN, 6}, {QUEEN, 2}, {BISHOP, 3}}, true},
        {{{KING, 1}, {PAWN, 6}, {QUEEN, 2}, {BISHOP, 3}, {ROOK, 3}}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(isHandValid(cases[i].counts), cases[i].valid) << "case " << i;
    }
}

TEST(PositionRulesTest, FenOfAPlacementEndsWithTheCountersOfAStart) {
    struct Case {
        const char* placement;
        const char* side;
        const char* fen;
    };
    const std::vector<Case> cases = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "w",
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1"},
        {"8/8/8/8/8/8/8/8", "w", "8/8/8/8/8/8/8/8 w - - 0 1"},
        {"k7/8/8/3Q4/8/8/8/7K", "b", "k7/8/8/3Q4/8/8/8/7K b - - 0 1"},
        {"1n4k1/8/8/8/8/8/8/R6K", "w", "1n4k1/8/8/8/8/8/8/R6K w - - 0 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeFEN(gridFromPlacement(c.placement), c.side), c.fen);
    }
}

TEST(PositionRulesTest, SideNotToMoveMustNotBeInCheck) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", false},     {"8/8/8/8/8/8/3kK3/8 w - - 0 1", true},
        {"8/8/8/8/8/8/3kK3/8 b - - 0 1", true},       {"8/8/8/8/4k3/4K3/8/8 w - - 0 1", true},
        {"8/8/8/8/8/5k2/6K1/8 b - - 0 1", true},      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false},
        {"4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", true},    {"4k3/8/8/8/8/8/8/4R1K1 b - - 0 1", false},
        {"4k3/8/8/8/4n3/8/8/4R1K1 w - - 0 1", false}, {"6k1/8/8/8/8/8/8/4r1K1 b - - 0 1", true},
        {"4k3/3P4/8/8/8/8/8/4K3 w - - 0 1", true},    {"4k3/5p2/8/8/8/8/8/4K3 b - - 0 1", false},
        {"4k3/8/8/8/8/8/5p2/4K3 b - - 0 1", true},    {"4k3/8/8/8/8/8/8/4K2b b - - 0 1", false},
    };
    for (const auto& [fen, illegal] : cases) {
        EXPECT_EQ(isSideNotToMoveInCheck(fen), illegal) << fen;
    }
}

TEST(PositionRulesTest, DropSquaresTruncateTowardZero) {
    const float bottom = 876.8f;
    struct Case {
        stage::Vec2 at;
        std::optional<EditorSquare> square;
    };
    const std::vector<Case> cases = {
        {{90, bottom + 20}, EditorSquare{0, 0}},
        {{1350, bottom + 7 * 180 + 20}, EditorSquare{7, 7}},
        {{179.9f, bottom + 179.9f}, EditorSquare{0, 0}},
        {{180, bottom + 180}, EditorSquare{1, 1}},
        {{-100, bottom + 400}, EditorSquare{0, 2}},
        {{500, bottom - 100}, EditorSquare{2, 0}},
        {{-180, bottom + 400}, std::nullopt},
        {{500, bottom - 180}, std::nullopt},
        {{500, bottom - 200}, std::nullopt},
        {{1440, bottom + 400}, std::nullopt},
        {{500, bottom + 1440}, std::nullopt},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(dropSquare(cases[i].at, bottom), cases[i].square) << "case " << i;
    }
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            const EditorSquare square{file, rank};
            EXPECT_EQ(dropSquare(boardPoint(square, bottom), bottom), square);
        }
}

} // namespace
