// The analysis board's game: variations grow as moves are played, are promoted and deleted, and
// the whole tree is written as PGN and read back with its variations.
#include "analysis/VariationTree.h"

#include "chess/Fen.h"
#include "chess/Pgn.h"
#include "chess/Uci.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using analysis::VariationTree;

void play(VariationTree& tree, std::initializer_list<const char*> moves) {
    for (const char* text : moves) {
        const auto move = chess::parseUci(tree.position(), text);
        ASSERT_TRUE(move) << text;
        tree.play(*move);
    }
}

std::string listText(const VariationTree& tree) {
    std::string out;
    for (const auto& entry : tree.entries()) {
        using Kind = VariationTree::Entry::Kind;
        if (!out.empty() && entry.kind != Kind::Close && out.back() != '(') out += ' ';
        out += entry.current ? "[" + entry.text + "]" : entry.text;
    }
    return out;
}

// The movetext of the written PGN, without tags and result.
std::string movetext(const VariationTree& tree) {
    chess::PgnGame game = tree.pgn();
    game.tags.clear();
    std::string text = chess::writePgn(game);
    while (!text.empty() && (text.back() == '\n' || text.back() == '*' || text.back() == ' '))
        text.pop_back();
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

TEST(VariationTree, MovesPlayedAwayFromTheLineGrowVariationsAndFollowThemAgain) {
    VariationTree tree;
    play(tree, {"e2e4", "e7e5", "g1f3"});
    EXPECT_EQ(listText(tree), "1. e4 e5 2. [Nf3]");
    ASSERT_TRUE(tree.back());
    ASSERT_TRUE(tree.back());
    play(tree, {"c7c5", "g1f3"});
    EXPECT_TRUE(tree.inVariation());
    EXPECT_EQ(listText(tree), "1. e4 e5 (1... c5 2. [Nf3]) 2. Nf3");
    // The line's own move and a variation's first move are followed, not played twice.
    tree.toStart();
    play(tree, {"e2e4", "e7e5"});
    EXPECT_FALSE(tree.inVariation());
    tree.back();
    play(tree, {"c7c5"});
    EXPECT_EQ(listText(tree), "1. e4 e5 (1... [c5] 2. Nf3) 2. Nf3");
    play(tree, {"b1c3"});
    EXPECT_EQ(listText(tree), "1. e4 e5 (1... c5 2. Nf3 (2. [Nc3])) 2. Nf3");
    EXPECT_EQ(tree.path().branches.size(), 2u);
    // Back from a variation's first move is the position it started from.
    tree.back();
    EXPECT_EQ(listText(tree), "1. e4 e5 (1... [c5] 2. Nf3 (2. Nc3)) 2. Nf3");
    tree.back();
    EXPECT_FALSE(tree.inVariation());
    EXPECT_EQ(listText(tree), "1. [e4] e5 (1... c5 2. Nf3 (2. Nc3)) 2. Nf3");
    EXPECT_EQ(chess::writeFen(tree.position()),
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    tree.toEnd();
    EXPECT_EQ(listText(tree), "1. e4 e5 (1... c5 2. Nf3 (2. Nc3)) 2. [Nf3]");
    EXPECT_FALSE(tree.forward());
}

TEST(VariationTree, AVariationIsPromotedOrDeleted) {
    VariationTree tree;
    play(tree, {"e2e4", "e7e5", "g1f3"});
    tree.toStart();
    play(tree, {"e2e4", "c7c5", "g1f3", "d7d6"});
    tree.back();
    tree.back();
    play(tree, {"b1c3"});
    EXPECT_EQ(listText(tree), "1. e4 e5 (1... c5 2. Nf3 (2. [Nc3]) 2... d6) 2. Nf3");
    // 1... c5 becomes the main line, the old one its first variation.
    tree.toStart();
    play(tree, {"e2e4", "c7c5", "g1f3"});
    ASSERT_TRUE(tree.promote());
    EXPECT_FALSE(tree.inVariation());
    EXPECT_EQ(listText(tree), "1. e4 c5 (1... e5 2. Nf3) 2. [Nf3] (2. Nc3) 2... d6");
    EXPECT_FALSE(tree.promote()) << "the main line";
    // 2. Nc3 goes, and the board stands where it began.
    play(tree, {"d7d6"});
    tree.back();
    tree.back();
    play(tree, {"b1c3"});
    ASSERT_TRUE(tree.inVariation());
    ASSERT_TRUE(tree.removeVariation());
    EXPECT_EQ(listText(tree), "1. e4 [c5] (1... e5 2. Nf3) 2. Nf3 d6");
    EXPECT_FALSE(tree.removeVariation());
    EXPECT_EQ(movetext(tree), "1. e4 c5 (1... e5 2. Nf3) 2. Nf3 d6");
}

// A variation beside a variation's first move (as another program writes it, or a promotion
// leaves it): back, promote and delete keep to places the game has.
TEST(VariationTree, AVariationOnAVariationsFirstMoveStepsPromotesAndGoes) {
    const auto read = chess::readPgn("1. e4 (1. d4 (1. c4 c5) 1... d5) 1... e5 *\n");
    ASSERT_TRUE(read);
    VariationTree tree(*read);
    const analysis::TreePath afterC4{{{0, 0}, {0, 0}}, 1};
    ASSERT_TRUE(tree.goTo(afterC4));
    EXPECT_EQ(listText(tree), "1. e4 (1. d4 (1. [c4] c5) 1... d5) 1... e5");
    ASSERT_TRUE(tree.back());
    EXPECT_TRUE(tree.atStart()) << "before 1. c4 is the game's start";
    ASSERT_TRUE(tree.goTo(afterC4));
    ASSERT_TRUE(tree.promote());
    EXPECT_EQ(listText(tree), "1. e4 (1. [c4] (1. d4 d5) 1... c5) 1... e5");
    ASSERT_TRUE(tree.goTo({{{0, 0}, {0, 0}}, 2}));
    ASSERT_TRUE(tree.removeVariation());
    EXPECT_TRUE(tree.atStart());
    EXPECT_EQ(listText(tree), "1. e4 (1. c4 c5) 1... e5");
}

TEST(VariationTree, AnAnalysisWrittenAsPgnReadsBackWithItsVariations) {
    VariationTree tree;
    play(tree, {"e2e4", "c7c5", "g1f3", "d7d6", "d2d4", "c5d4"});
    tree.back();
    tree.back();
    play(tree, {"f1b5", "c8d7"});
    tree.back();
    play(tree, {"b8d7"});
    const std::string written = chess::writePgn(tree.pgn());
    const auto read = chess::readPgn(written);
    ASSERT_TRUE(read) << written;
    EXPECT_EQ(read->line, tree.pgn().line);
    EXPECT_EQ(chess::writePgn(*read), written);
    const VariationTree again(*read);
    EXPECT_EQ(listText(again), "1. e4 c5 2. Nf3 d6 3. d4 (3. Bb5+ Bd7 (3... Nd7)) 3... cxd4");
}

TEST(VariationTree, AGameOfAnotherProgramKeepsWhatItHoldsAndStartsWhereItIs) {
    const auto read = chess::readPgn(
        "[Event \"x\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 7 30\"]\n[SetUp \"1\"]\n\n"
        "30... Kd7 {first} 31. e4 $1 (31. e3 Ke6) 31... Ke6 *\n");
    ASSERT_TRUE(read);
    VariationTree tree(*read);
    EXPECT_EQ(listText(tree), "30... Kd7 31. e4! (31. e3 Ke6) 31... Ke6");
    ASSERT_TRUE(tree.forward());
    play(tree, {"e2e3"});
    EXPECT_TRUE(tree.inVariation()) << "the variation already there is followed";
    play(tree, {"d7e7"});
    EXPECT_EQ(listText(tree), "30... Kd7 31. e4! (31. e3 Ke6 (31... [Ke7])) 31... Ke6");
    EXPECT_EQ(tree.pgn().line.moves[0].comments, std::vector<std::string>{"first"});
    EXPECT_EQ(tree.pgn().tag("Event"), "x");
    // A path the game does not hold changes nothing.
    analysis::TreePath nowhere{{{5, 0}}, 1};
    EXPECT_FALSE(tree.goTo(nowhere));
    EXPECT_TRUE(tree.inVariation());
    EXPECT_EQ(tree.gameHere().moves().size(), 3u);
}

} // namespace
