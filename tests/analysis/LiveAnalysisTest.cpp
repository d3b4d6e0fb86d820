// The analysis board's engine: the lines of the position asked for, turned to White's side, a
// new position stopping the last one's search, the engine ended when the board is left and a
// clear state when none starts.
#include "analysis/LiveAnalysis.h"

#include "chess/Uci.h"
#include "support/ScriptedEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using analysis::LiveAnalysis;
using analysis::LiveLines;

chess::Game played(std::initializer_list<const char*> moves) {
    chess::Game game;
    for (const char* move : moves)
        EXPECT_TRUE(game.playUci(move)) << move;
    return game;
}

bool sent(const ScriptedEngine& engine, const std::string& line) {
    const auto lines = engine.received();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const char* const AFTER_E4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

TEST(LiveAnalysis, TheLinesOfThePositionComeWithDepthAndWhitesScore) {
    ScriptedEngines engines;
    engines.script[AFTER_E4] = {"cp 35", "e7e5 g1f3"};
    LiveAnalysis live(engines.factory(), 18);
    live.watch(played({"e2e4"}));
    ASSERT_TRUE(eventually([&] { return live.lines().state == LiveLines::State::Done; }));
    const LiveLines lines = live.lines();
    ASSERT_EQ(lines.lines.size(), 1u);
    EXPECT_EQ(lines.lines[0].depth, 12);
    EXPECT_EQ(lines.lines[0].score.centipawns, -35) << "Black's +0.35 is White's -0.35";
    ASSERT_EQ(lines.lines[0].moves.size(), 2u);
    EXPECT_EQ(chess::uciText(lines.lines[0].moves[1]), "g1f3");
    EXPECT_TRUE(sent(*engines.last(), "setoption name MultiPV value 3"));
    EXPECT_TRUE(sent(*engines.last(), "position startpos moves e2e4"));
    EXPECT_TRUE(sent(*engines.last(), "go depth 18"));
}

TEST(LiveAnalysis, ANewPositionStopsTheLastSearchAndItsLinesNeverShow) {
    ScriptedEngines engines;
    engines.holdSearches = true;
    engines.script[AFTER_E4] = {"cp 35", "e7e5"};
    LiveAnalysis live(engines.factory());
    live.watch(played({"e2e4"}));
    ASSERT_TRUE(eventually([&] { return engines.last() && engines.last()->searches() == 1; }));
    live.watch(played({"d2d4"}));
    ASSERT_TRUE(eventually([&] { return engines.last()->searches() == 2; }));
    EXPECT_TRUE(sent(*engines.last(), "stop"));
    engines.last()->answerSearch();
    ASSERT_TRUE(eventually([&] { return live.lines().state == LiveLines::State::Done; }));
    const LiveLines lines = live.lines();
    EXPECT_EQ(lines.position, played({"d2d4"}).position());
    for (const auto& line : lines.lines)
        EXPECT_NE(chess::uciText(line.moves.front()), "e7e5") << "a line of the last position";
    EXPECT_EQ(engines.started(), 1u) << "one engine for the board";
}

TEST(LiveAnalysis, LeavingEndsTheEngineAndTheNextBoardStartsAnother) {
    ScriptedEngines engines;
    LiveAnalysis live(engines.factory());
    live.watch(played({"e2e4"}));
    ASSERT_TRUE(eventually([&] { return live.lines().state == LiveLines::State::Done; }));
    live.leave();
    EXPECT_EQ(live.lines().state, LiveLines::State::Off);
    ASSERT_TRUE(eventually([&] { return !engines.at(0)->alive(); }));
    live.watch(played({"d2d4"}));
    ASSERT_TRUE(eventually([&] { return live.lines().state == LiveLines::State::Done; }));
    EXPECT_EQ(engines.started(), 2u);
}

TEST(LiveAnalysis, NoEngineIsSaidAndTriedAgainOnTheNextPosition) {
    ScriptedEngines engines;
    engines.failToStart = true;
    LiveAnalysis live(engines.factory());
    live.watch(played({"e2e4"}));
    ASSERT_TRUE(eventually([&] { return live.lines().state == LiveLines::State::NoEngine; }));
    EXPECT_FALSE(live.lines().error.empty());
    engines.failToStart = false;
    live.watch(played({"e2e4", "e7e5"}));
    ASSERT_TRUE(eventually([&] { return live.lines().state == LiveLines::State::Done; }));
    EXPECT_EQ(live.lines().lines.size(), 1u);
}

} // namespace
