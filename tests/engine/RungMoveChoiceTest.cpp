#include "engine/RungMoveChoice.h"
#include "engine/AIRobot.h"
#include "engine/EngineLevel.h"
#include "engine/LevelTable.h"
#include "engine/PositionTracker.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::ScoredMove;

// The view a rung has after the moves from the start position.
engine::BeginnerView viewAfter(const std::vector<std::string>& moves) {
    engine::PositionTracker tracker;
    EXPECT_LT(tracker.applyMoves(moves), 0);
    return engine::beginnerView(tracker.position(), moves.empty() ? "" : moves.back());
}

engine::BeginnerView viewOf(const char* fen, const char* lastMove = "") {
    engine::PositionTracker tracker;
    EXPECT_TRUE(tracker.setFen(fen)) << fen;
    return engine::beginnerView(tracker.position(), lastMove);
}

const engine::BeginnerView START = viewAfter({});

TEST(RungMoveChoice, ScoresComeFromFinalLinesAndMatesLieBeyondEveryScore) {
    const struct {
        const char* line;
        std::optional<ScoredMove> scored;
    } rows[] = {
        {"info depth 3 multipv 2 score cp -35 nodes 90 pv g1f3 d7d5", ScoredMove{"g1f3", -35}},
        {"info depth 3 multipv 1 score mate 2 nodes 90 pv d1h5", ScoredMove{"d1h5", 29998}},
        {"info depth 3 multipv 9 score mate -1 nodes 90 pv f2f3", ScoredMove{"f2f3", -29999}},
        {"info depth 3 multipv 4 score cp 99999 nodes 90 pv a2a3", ScoredMove{"a2a3", 29499}},
        {"info depth 3 score cp 20 lowerbound nodes 90 pv e2e4", std::nullopt},
        {"info depth 3 score cp 20 upperbound nodes 90 pv e2e4", std::nullopt},
        {"info depth 3 score cp 20 nodes 90", std::nullopt},
    };
    for (const auto& row : rows) {
        const std::optional<engine::SearchInfo> info = engine::parseInfo(row.line);
        ASSERT_TRUE(info) << row.line;
        EXPECT_EQ(engine::scoredMoveFrom(*info), row.scored) << row.line;
    }
}

TEST(RungMoveChoice, TheSquareJustTakenIsSeenAfterACaptureOnly) {
    const struct {
        std::vector<std::string> moves;
        std::optional<chess::Square> taken;
    } rows[] = {
        {{}, std::nullopt},
        {{"e2e4", "d7d5", "e4d5"}, chess::D5},
        {{"e2e4", "d7d5", "e4e5"}, std::nullopt},
        {{"e2e4", "e7e5", "g1f3", "b8c6", "f3e5"}, chess::E5},
        {{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4"}, std::nullopt},
        {{"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"}, chess::D6}, // en passant
    };
    for (const auto& row : rows)
        EXPECT_EQ(viewAfter(row.moves).justTaken, row.taken) << row.moves.size();
}

TEST(RungMoveChoice, ABeginnerSeesRecapturesFreePiecesAndTheQueensEscape) {
    const struct {
        engine::BeginnerView view;
        const char* move;
        bool obvious;
    } rows[] = {
        {viewAfter({"e2e4", "d7d5", "e4d5"}), "d8d5", true},
        {viewAfter({"e2e4", "d7d5", "e4d5"}), "g8f6", false},
        // 2.Qg4?? leaves the queen to the bishop.
        {viewAfter({"e2e4", "d7d5", "d1g4"}), "c8g4", true},
        {viewAfter({"e2e4", "d7d5", "d1g4"}), "d5e4", false}, // the pawn is defended by the queen
        // A knight for a defended pawn is no free piece; a pawn taking a knight is.
        {viewOf("4n2k/2p5/8/3N4/8/8/8/4K3 w - - 0 1"), "d5c7", false},
        {viewOf("4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1"), "e4d5", true},
        {viewOf("4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1"), "e4e5", false},
        // The queen attacked by a pawn: away to safety, or into another attack.
        {viewOf("4k3/8/1p6/2p5/3Q4/8/8/4K3 w - - 0 1"), "d4d1", true},
        {viewOf("4k3/8/1p6/2p5/3Q4/8/8/4K3 w - - 0 1"), "d4c5", false},
        {viewOf("4k3/8/1p6/2p5/3Q4/8/8/4K3 w - - 0 1"), "e1e2", false},
        {START, "e2e4", false},
        {START, "e2e5", false}, // not legal
    };
    for (const auto& row : rows)
        EXPECT_EQ(engine::isObviousMove(row.view, row.move), row.obvious) << row.move;
}

// A style that aims far off whenever it does not play what it sees: what it plays every time
// is the obvious move.
TEST(RungMoveChoice, TheObviousMoveIsPlayedWhenItLosesLittle) {
    const engine::RungStyle sees{1, 1, 5000};
    const struct {
        engine::BeginnerView view;
        std::vector<ScoredMove> scores;
        const char* played;
    } rows[] = {
        // Mate in one before a longer mate, and before a move the scores rate higher.
        {viewOf("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1"),
         {{"a1a8", 29999}, {"a1e1", 29997}, {"g1f1", 300}, {"h2h4", -400}},
         "a1a8"},
        {viewAfter({"e2e4", "d7d5", "e4d5"}),
         {{"g8f6", -10}, {"d8d5", -30}, {"e7e6", -60}, {"a7a6", -150}, {"b8a6", -300}},
         "d8d5"},
        {viewAfter({"e2e4", "d7d5", "d1g4"}),
         {{"c8g4", 880}, {"d5e4", 60}, {"g8f6", 20}, {"a7a6", -5}},
         "c8g4"},
        {viewOf("4k3/8/1p6/2p5/3Q4/8/8/4K3 w - - 0 1"),
         {{"e1f2", 910}, {"d4d1", 900}, {"d4c5", 40}, {"e1e2", -900}},
         "d4d1"},
    };
    for (const auto& row : rows) {
        std::mt19937_64 random(3);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(engine::chooseRungMove(sees, row.scores, row.view, random), row.played)
                << row.played;
    }
}

// Looking, a player puts the queen where a pawn takes it only when the scores say it costs
// little; not looking, it may.
TEST(RungMoveChoice, ALookingPlayerKeepsTheQueenOutOfReach) {
    const engine::BeginnerView view = viewOf("4k3/8/1p6/2p5/8/8/8/3QK3 w - - 0 1");
    EXPECT_TRUE(engine::leavesTheQueenHanging(view, "d1d4"));
    EXPECT_FALSE(engine::leavesTheQueenHanging(view, "d1d2"));
    EXPECT_FALSE(engine::leavesTheQueenHanging(view, "d1d9"));
    const std::vector<ScoredMove> costly = {{"e1f2", 900}, {"d1d2", 880}, {"d1d4", 0}};
    const std::vector<ScoredMove> seeming = {{"e1f2", 900}, {"d1d2", 890}, {"d1d4", 880}};
    std::mt19937_64 random(4);
    int blindPlayed = 0, seemingPlayed = 0;
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(engine::chooseRungMove({1, 1, 5000}, costly, view, random), "d1d2");
        blindPlayed += engine::chooseRungMove({1, 0, 5000}, costly, view, random) == "d1d4";
        seemingPlayed += engine::chooseRungMove({1, 1, 5000}, seeming, view, random) == "d1d4";
    }
    EXPECT_GT(blindPlayed, 40);
    EXPECT_EQ(seemingPlayed, 50);
}

// A free piece that loses the game is no obvious move.
TEST(RungMoveChoice, AnObviousMoveThatLosesMuchIsNotPlayedForBeingObvious) {
    std::mt19937_64 random(3);
    const std::vector<ScoredMove> scores = {{"g8f6", 40}, {"c8g4", -500}, {"h7h6", -600}};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(
            engine::chooseRungMove({1, 1, 1}, scores, viewAfter({"e2e4", "d7d5", "d1g4"}), random),
            "g8f6");
}

TEST(RungMoveChoice, NoCandidatesNoMoveAndASureStyleAlwaysPlaysTheBest) {
    std::mt19937_64 random(1);
    EXPECT_EQ(engine::chooseRungMove({1, 0.5, 100}, {}, START, random), "");
    const std::vector<ScoredMove> moves = {{"a2a3", -400}, {"e2e4", 60}, {"h2h4", -900}};
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(engine::chooseRungMove({1, 0, 1}, moves, START, random), "e2e4");
}

TEST(RungMoveChoice, TheOrderOfTheCandidatesDoesNotChangeTheChoiceAndASeedRepeatsIt) {
    std::vector<ScoredMove> moves = {
        {"d2d4", 40}, {"e2e4", 40}, {"g1f3", 10}, {"b1c3", 0}, {"g2g4", -250}};
    std::vector<ScoredMove> reversed(moves.rbegin(), moves.rend());
    std::mt19937_64 a(77), b(77);
    std::vector<std::string> first;
    for (int i = 0; i < 300; ++i) {
        first.push_back(engine::chooseRungMove({1, 0.3, 150}, moves, START, a));
        EXPECT_EQ(first.back(), engine::chooseRungMove({1, 0.3, 150}, reversed, START, b));
    }
    std::mt19937_64 again(77);
    for (const std::string& move : first)
        EXPECT_EQ(engine::chooseRungMove({1, 0.3, 150}, moves, START, again), move);
}

// Thirty bad moves beside the good one take no more of its chances than three do.
TEST(RungMoveChoice, ManyBadMovesDoNotDiluteTheGoodOne) {
    const auto bestShare = [](int badMoves) {
        std::vector<ScoredMove> moves = {{"e2e4", 50}};
        const std::vector<std::string> legal = engine::PositionTracker().legalMoves();
        for (int i = 0; i < badMoves; ++i)
            if (legal[static_cast<std::size_t>(i)] != "e2e4")
                moves.push_back({legal[static_cast<std::size_t>(i)], -400 - i});
        std::mt19937_64 random(11);
        int best = 0;
        for (int i = 0; i < 2000; ++i)
            best += engine::chooseRungMove(*AIRobot::pickerStyle(levels::RUNG_B1), moves, START,
                                           random) == "e2e4";
        return best / 2000.0;
    };
    EXPECT_NEAR(bestShare(3), bestShare(19), 0.03);
    // The weakest rung finds it eight times as often as a random mover among twenty would.
    EXPECT_GT(bestShare(19), 8.0 / 20);
}

// How often each rung leaves a piece or its queen hanging, or walks into mate, from one
// position's scores: each rung blunders clearly less than the one below it but still does, and
// the picked levels (deeper searches beside) blunder less than every rung and seldom throw the
// queen away.
TEST(RungMoveChoice, EachRungBlundersLessThanTheOneBelow) {
    const std::vector<ScoredMove> moves = {{"e2e4", 30},   {"d2d4", 25},   {"g1f3", 20},
                                           {"c2c4", 10},   {"b1c3", 0},    {"a2a3", -10},
                                           {"h2h3", -15},  {"f2f3", -40},  {"g2g4", -80},
                                           {"b2b4", -320}, {"d1h5", -900}, {"e1e2", -29998}};
    constexpr int DRAWS = 4000;
    const auto shares = [&](int level) {
        std::mt19937_64 random(5);
        int piece = 0, queen = 0;
        for (int i = 0; i < DRAWS; ++i) {
            const std::string move =
                engine::chooseRungMove(*AIRobot::pickerStyle(level), moves, START, random);
            piece += move == "b2b4" || move == "d1h5" || move == "e1e2";
            queen += move == "d1h5" || move == "e1e2";
        }
        return std::pair{static_cast<double>(piece) / DRAWS, static_cast<double>(queen) / DRAWS};
    };
    double below = 1;
    for (int rung = levels::RUNG_B1; rung <= levels::RUNG_B4; ++rung) {
        SCOPED_TRACE(levels::name(rung));
        const double hangs = shares(rung).first;
        EXPECT_LT(hangs, 0.9 * below);
        EXPECT_GT(hangs, 0.0);
        below = hangs;
    }
    for (int level = 1; level <= engine::PICKED_LEVEL_TOP; ++level) {
        SCOPED_TRACE(level);
        const auto [hangs, queens] = shares(level);
        EXPECT_LT(hangs, below);
        EXPECT_LT(queens, 0.03);
    }
}

} // namespace
