// The two-column text tables and the committed language and FORGO sources.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "puzzle-gen/PuzzleRules.h"
#include "puzzle-gen/TextTable.h"

using namespace puzzlegen;

namespace {

TEST(TextTableTest, ReadsRowsAndSkipsCommentsAndBlankLines) {
    TextRows rows;
    std::vector<std::string> problems;
    EXPECT_TRUE(parseTextTable("# comment\n\nSound\tÂm thanh\r\nNext\tTiếp\n", rows, problems));
    TextRows expected = {{"Sound", "Âm thanh"}, {"Next", "Tiếp"}};
    EXPECT_EQ(rows, expected);
}

TEST(TextTableTest, ReportsEveryBadLineWithItsNumber) {
    TextRows rows;
    std::vector<std::string> problems;
    EXPECT_FALSE(
        parseTextTable("Sound\tÂm thanh\nNo tab here\nA\tb\tc\n\tempty key\nSound\tlại\nEmpty\t\n",
                       rows, problems));
    std::vector<std::string> expected = {
        "line 2: needs exactly one tab", "line 3: needs exactly one tab",
        "line 4: has an empty column", "line 5: \"Sound\" appears twice",
        "line 6: has an empty column"};
    EXPECT_EQ(problems, expected);
    EXPECT_EQ(rows.size(), 1u);
}

TEST(TextTableTest, AMissingFileIsAProblem) {
    TextRows rows;
    std::vector<std::string> problems;
    EXPECT_FALSE(readTextTable("/nonexistent/language.tsv", rows, problems));
    EXPECT_EQ(problems.size(), 1u);
}

TextRows committed(const char* name) {
    TextRows rows;
    std::vector<std::string> problems;
    EXPECT_TRUE(
        readTextTable(std::string(CHESS_SOURCE_DIR) + "/tools/puzzles/" + name, rows, problems))
        << (problems.empty() ? "" : problems[0]);
    return rows;
}

TEST(LanguageSourceTest, HoldsEveryScreenKeyWithADistinctTranslation) {
    TextRows rows = committed("language.tsv");
    std::map<std::string, std::string> table(rows.begin(), rows.end());
    for (const char* key : {"Sound",
                            "Auto Next Puzzle",
                            "Language",
                            "Choose a Puzzle",
                            "Mate In 1",
                            "Mate In 2",
                            "Mate In 3",
                            "Mate In 4",
                            "Mate In 5",
                            "Puzzle",
                            "Next",
                            "Incorrect Move!",
                            "You Win!",
                            "Computer Win!",
                            "Draw!",
                            "White Win!",
                            "Black Win!",
                            "Yes",
                            "No",
                            "Invalid Position",
                            "Play Computer",
                            "Two Players",
                            "Puzzles",
                            "Settings",
                            "Unlimited",
                            "1 sec/move"})
        EXPECT_TRUE(table.count(key)) << key;
    // Switching a caption back to English looks its key up by the Vietnamese text.
    std::set<std::string> texts;
    for (const auto& [key, text] : rows)
        EXPECT_TRUE(texts.insert(text).second) << "shared translation: " << text;
}

TEST(ForgoSourceTest, OneUciLinePerPiece) {
    TextRows rows = committed("forgo.tsv");
    std::set<std::string> pieces;
    for (const auto& [piece, moves] : rows) {
        pieces.insert(piece);
        for (const auto& m : splitMoves(moves))
            EXPECT_TRUE(wellFormedMove(m)) << piece << ": " << m;
    }
    EXPECT_EQ(pieces, (std::set<std::string>{"rook", "knight", "bishop", "queen", "king", "pawn"}));
}

} // namespace
