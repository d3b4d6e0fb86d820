#include "engine/UciParse.h"
#include "engine/UciText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(UciParseTest, ReadsBestMoveLines) {
    struct Case {
        const char* line;
        std::optional<BestMove> expected;
    } cases[] = {
        {"bestmove e2e4 ponder e7e5", BestMove{"e2e4", "e7e5"}},
        {"bestmove e7e8q", BestMove{"e7e8q", ""}},
        {"bestmove (none)", BestMove{"(none)", ""}},
        {"bestmove g1f3 ponder", BestMove{"g1f3", ""}},
        {"bestmove  a7a8n\tponder b1c3\r", BestMove{"a7a8n", "b1c3"}},
        {"bestmove", std::nullopt},
        {"info depth 1 seldepth 1 multipv 1 score cp 20 pv e2e4", std::nullopt},
        {"readyok", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseBestMove(c.line), c.expected) << c.line;
}

TEST(UciParseTest, ReadsTheOptionsAnEngineListsWithTheirDefaults) {
    const struct {
        const char* line;
        std::optional<UciOption> expected;
    } cases[] = {
        {"option name Skill Level type spin default 20 min 0 max 20",
         UciOption{"Skill Level", "20"}},
        {"option name Ponder type check default false", UciOption{"Ponder", "false"}},
        {"option name Debug Log File type string default ", UciOption{"Debug Log File", ""}},
        {"option name Clear Hash type button", UciOption{"Clear Hash", ""}},
        {"option name Style type combo default Normal var Solid var Normal",
         UciOption{"Style", "Normal"}},
        {"option  name  Hash  type spin  default 16 min 1 max 33554432", UciOption{"Hash", "16"}},
        {"option name type spin", std::nullopt},
        {"option Hash", std::nullopt},
        {"info string option name Hash", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseOption(c.line), c.expected) << c.line;
}

TEST(UciParseTest, ReadsScoredInfoLinesOfStockfish) {
    const auto info = parseInfo("info depth 12 seldepth 17 multipv 2 score cp -35 nodes 93142 "
                                "nps 1034911 hashfull 38 tbhits 0 time 90 pv e7e5 g1f3 b8c6");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->depth, 12);
    EXPECT_EQ(info->multipv, 2);
    EXPECT_EQ(info->scoreCp, -35);
    EXPECT_FALSE(info->scoreMate);
    EXPECT_EQ(info->nodes, 93142u);
    EXPECT_EQ(info->pv, (std::vector<std::string>{"e7e5", "g1f3", "b8c6"}));

    const auto mate = parseInfo("info depth 5 seldepth 4 multipv 1 score mate -2 upperbound "
                                "nodes 1200 nps 600000 tbhits 0 time 2 pv h7h6 d1h5");
    ASSERT_TRUE(mate);
    EXPECT_EQ(mate->scoreMate, -2);
    EXPECT_TRUE(mate->upperbound);
    EXPECT_FALSE(mate->lowerbound);
    EXPECT_EQ(mate->pv.size(), 2u);

    const auto mated = parseInfo("info depth 0 score mate 0");
    ASSERT_TRUE(mated);
    EXPECT_EQ(mated->scoreMate, 0);
    EXPECT_TRUE(mated->pv.empty());
}

TEST(UciParseTest, IgnoresInfoLinesWithoutScoreAndMalformedOnes) {
    const char* lines[] = {
        "info string NNUE evaluation using nn-ad9b42354671.nnue enabled",
        "info depth 5 currmove e2e4 currmovenumber 1",
        "info depth 10 score",
        "info depth 10 score cp",
        "info depth 10 score cp x pv e2e4",
        "info depth 10 score wdl 1 2 3",
        "info score cp 10 pv e2e4",
        "info depth 3 multipv two score cp 3",
        "id name Stockfish 15.1",
    };
    for (const char* line : lines)
        EXPECT_FALSE(parseInfo(line)) << line;
}

TEST(UciTextTest, RefusesForeignTextInCommandParts) {
    EXPECT_TRUE(isFenText("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"));
    EXPECT_FALSE(isFenText("8/8/8/8/8/8/8/8 w - - 0 1\nquit"));
    EXPECT_FALSE(isFenText("8/8/8/8/8/8/8/8 w - - 0 1 x"));
    EXPECT_FALSE(isFenText(""));
    EXPECT_TRUE(isOptionText("Skill Level"));
    EXPECT_FALSE(isOptionText("Hash value 32\nquit"));
    EXPECT_TRUE(isGoArguments("wtime 180000 btime 180000 winc 2000 binc 2000"));
    EXPECT_TRUE(isGoArguments("depth 3 searchmoves e2e4 g1f3"));
    EXPECT_TRUE(isGoArguments("infinite"));
    EXPECT_FALSE(isGoArguments("depth 3 e2e4"));
    EXPECT_FALSE(isGoArguments("depth 3\nquit"));
    EXPECT_FALSE(isGoArguments("depth -3"));
    EXPECT_TRUE(isGoArguments("movetime 1250.000000 depth 10"));
    EXPECT_FALSE(isGoArguments("movetime 1.2.3"));
    EXPECT_FALSE(isGoArguments("movetime 12."));
}

TEST(UciTextTest, BuildsPositionCommandsFromCheckedParts) {
    EXPECT_EQ(positionCommand("startpos", {}), "position startpos");
    EXPECT_EQ(positionCommand("startpos", {"e2e4", "e7e5"}), "position startpos moves e2e4 e7e5");
    EXPECT_EQ(positionCommand("4k3/8/8/8/8/8/8/4K3 w - - 0 1", {"e1e2"}),
              "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 moves e1e2");
    EXPECT_FALSE(positionCommand("startpos", {"e2e4\nquit"}));
    EXPECT_FALSE(positionCommand("startpos", {"e2e9"}));
    EXPECT_FALSE(positionCommand("startpos\nquit", {}));
}

} // namespace
