// A match plays one game between two players: each is asked in turn, the rules of the mode end
// the game, an undo takes back what the mode says, and a puzzle's line refuses a wrong move.
#include "match/Match.h"

#include "chess/Fen.h"
#include "chess/Uci.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using chess::Color;
using chess::EndReason;
using chess::Outcome;

// Everything the match says, as lines: "made e2e4", "refused a1a2", "back e7e5 e2e4", "ended".
class Recording : public match::MatchListener {
public:
    void onMoveMade(const chess::Transition& t) override {
        said.push_back("made " + chess::uciText(t.move));
    }
    void onMoveRefused(const chess::Transition& t) override {
        said.push_back("refused " + chess::uciText(t.move));
    }
    void onTakenBack(const std::vector<chess::Transition>& back) override {
        std::string line = "back";
        for (const chess::Transition& t : back) {
            EXPECT_TRUE(t.backwards);
            line += " " + chess::uciText(t.move);
        }
        said.push_back(line);
    }
    void onGameEnded(const Outcome& outcome) override {
        said.push_back("ended");
        outcomes.push_back(outcome);
    }
    std::vector<std::string> said;
    std::vector<Outcome> outcomes;
};

// A player that notes its turns and answers from a list of moves, when it has one left.
class Scripted : public match::Player {
public:
    explicit Scripted(std::string name, std::vector<std::string> moves = {})
        : name(std::move(name)), moves(std::move(moves)) {}
    void yourTurn(match::Match& m) override {
        turns.push_back(name);
        if (next < moves.size()) m.play(*chess::parseUci(m.game().position(), moves[next++]));
    }
    void turnOver() override { turns.push_back(name + " over"); }
    std::string name;
    std::vector<std::string> moves;
    std::size_t next = 0;
    std::vector<std::string> turns;
};

chess::Game gameFrom(const char* fen) {
    return chess::Game(*chess::readFen(fen));
}

bool play(match::Match& m, const char* uci) {
    const auto move = chess::parseUci(m.game().position(), uci);
    return move && m.play(*move);
}

TEST(Match, TheRulesOfTheModeEndTheGame) {
    const struct {
        const char* name;
        GAME_MODE mode;
        const char* fen;
        std::vector<const char*> moves;
        std::optional<Outcome> outcome;
    } cases[] = {
        {"fool's mate",
         MODE_TWO_PLAYERS,
         chess::START_FEN.data(),
         {"f2f3", "e7e5", "g2g4", "d8h4"},
         Outcome::win(Color::Black, EndReason::Checkmate)},
        {"the rook of a castling mates",
         MODE_TWO_PLAYERS,
         "2rkr3/2p1p3/8/8/8/8/8/R3K3 w Q - 0 1",
         {"e1c1"},
         Outcome::win(Color::White, EndReason::Checkmate)},
        {"stalemate",
         MODE_TWO_PLAYERS,
         "7k/8/6K1/8/8/8/8/5Q2 w - - 0 1",
         {"f1f7"},
         Outcome::draw(EndReason::Stalemate)},
        {"bishops on one colour",
         MODE_TWO_PLAYERS,
         "4k3/8/8/4b3/8/2B5/5r2/4K3 w - - 0 1",
         {"e1f2"},
         Outcome::draw(EndReason::InsufficientMaterial)},
        {"knight against bishop",
         MODE_TWO_PLAYERS,
         "4k3/8/8/4b3/8/1N6/5r2/4K3 w - - 0 1",
         {"e1f2"},
         Outcome::draw(EndReason::InsufficientMaterial)},
        {"two knights against a lone king",
         MODE_VS_COMPUTER,
         "4k3/8/8/8/8/1NN5/5r2/4K3 w - - 0 1",
         {"e1f2"},
         Outcome::draw(EndReason::InsufficientMaterial)},
        {"two knights against king and pawn",
         MODE_TWO_PLAYERS,
         "4k3/7p/8/8/8/1NN5/5r2/4K3 w - - 0 1",
         {"e1f2"},
         std::nullopt},
        {"a rook stays",
         MODE_TWO_PLAYERS,
         "4k3/8/8/8/8/1R6/5r2/4K3 w - - 0 1",
         {"e1f2"},
         std::nullopt},
        {"fifty moves on the hundredth half-move",
         MODE_TWO_PLAYERS,
         "4k3/8/8/8/8/8/8/R3K3 w - - 99 70",
         {"a1b1"},
         Outcome::draw(EndReason::FiftyMoves)},
        {"ninety-nine half-moves",
         MODE_TWO_PLAYERS,
         "4k3/8/8/8/8/8/8/R3K3 w - - 98 70",
         {"a1b1"},
         std::nullopt},
        {"a capture starts the fifty moves again",
         MODE_TWO_PLAYERS,
         "r3k3/8/8/8/8/8/7P/R3K3 w - - 99 70",
         {"a1a8"},
         std::nullopt},
        {"threefold, the start counted",
         MODE_TWO_PLAYERS,
         chess::START_FEN.data(),
         {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
         Outcome::draw(EndReason::Repetition)},
        {"the same placement with the other side to move",
         MODE_TWO_PLAYERS,
         "7k/8/8/8/8/8/8/K2R4 w - - 0 1",
         {"a1b1", "h8g8", "b1b2", "g8h8", "b2a1", "h8g8", "a1b1", "g8h8", "b1a1"},
         std::nullopt},
        {"a puzzle passes through too little material",
         MODE_PUZZLE,
         "4k3/8/8/4b3/8/2B5/5r2/4K3 w - - 0 1",
         {"e1f2"},
         std::nullopt},
        {"a puzzle ends in stalemate",
         MODE_PUZZLE,
         "7k/8/6K1/8/8/8/8/5Q2 w - - 0 1",
         {"f1f7"},
         Outcome::draw(EndReason::Stalemate)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        match::Match m(gameFrom(c.fen), c.mode, Color::Black);
        Recording heard;
        m.setListener(&heard);
        m.begin();
        for (const char* move : c.moves)
            ASSERT_TRUE(play(m, move)) << move;
        EXPECT_EQ(m.outcome(), c.outcome);
        EXPECT_EQ(heard.outcomes.size(), c.outcome ? 1u : 0u);
        EXPECT_FALSE(play(m, "e1e2") && c.outcome) << "no move after the end";
    }
}

TEST(Match, AStartThatIsOverEndsAtOnce) {
    for (const auto& [fen, outcome] :
         {std::pair{"4k3/8/8/8/8/8/8/4K3 w - - 0 1",
                    Outcome::draw(EndReason::InsufficientMaterial)},
          std::pair{"R5k1/5ppp/8/8/8/8/8/4K3 b - - 0 1",
                    Outcome::win(Color::White, EndReason::Checkmate)}}) {
        match::Match m(gameFrom(fen), MODE_TWO_PLAYERS);
        Scripted white("white"), black("black");
        m.seat(Color::White, &white);
        m.seat(Color::Black, &black);
        m.begin();
        EXPECT_EQ(m.outcome(), outcome) << fen;
        EXPECT_TRUE(white.turns.empty() && black.turns.empty()) << fen;
    }
}

TEST(Match, EachSideIsAskedInTurnUntilTheEnd) {
    match::Match m(chess::Game(), MODE_TWO_PLAYERS);
    Scripted white("white", {"f2f3", "g2g4"}), black("black", {"e7e5", "d8h4"});
    m.seat(Color::White, &white);
    m.seat(Color::Black, &black);
    Recording heard;
    m.setListener(&heard);
    m.begin();
    EXPECT_EQ(heard.said, (std::vector<std::string>{"made f2f3", "made e7e5", "made g2g4",
                                                    "made d8h4", "ended"}));
    EXPECT_EQ(white.turns, (std::vector<std::string>{"white", "white"}));
    EXPECT_EQ(black.turns, (std::vector<std::string>{"black", "black"}));
    EXPECT_FALSE(play(m, "a2a3"));
}

TEST(Match, AMoveThatIsNotLegalHereChangesNothing) {
    match::Match m(chess::Game(), MODE_TWO_PLAYERS);
    const std::uint64_t revision = m.revision();
    EXPECT_FALSE(m.play(chess::Move(chess::E2, chess::E5)));
    EXPECT_TRUE(m.game().moves().empty());
    EXPECT_EQ(m.revision(), revision);
}

TEST(Match, AnUndoTakesBackWhatTheModeSays) {
    const struct {
        const char* name;
        GAME_MODE mode;
        std::optional<Color> engine;
        std::vector<const char*> moves;
        const char* heard;
        std::size_t left;
    } cases[] = {
        {"two players: one ply", MODE_TWO_PLAYERS, std::nullopt, {"e2e4", "e7e5"}, "back e7e5", 1},
        {"the engine's reply and the move before it",
         MODE_VS_COMPUTER,
         Color::Black,
         {"e2e4", "e7e5"},
         "back e7e5 e2e4",
         0},
        {"while the engine is to move: the player's move",
         MODE_VS_COMPUTER,
         Color::Black,
         {"e2e4", "e7e5", "g1f3"},
         "back g1f3",
         2},
        {"the engine's first move alone", MODE_VS_COMPUTER, Color::White, {"e2e4"}, "back e2e4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        match::Match m(chess::Game(), c.mode, c.engine);
        Recording heard;
        m.setListener(&heard);
        for (const char* move : c.moves)
            ASSERT_TRUE(play(m, move));
        ASSERT_TRUE(m.undo());
        EXPECT_EQ(heard.said.back(), c.heard);
        EXPECT_EQ(m.game().moves().size(), c.left);
    }
    match::Match empty(chess::Game(), MODE_TWO_PLAYERS);
    EXPECT_FALSE(empty.undo());
}

TEST(Match, AnUndoReopensAFinishedGameAndAsksTheSideToMove) {
    match::Match m(gameFrom("6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1"), MODE_VS_COMPUTER, Color::Black);
    Scripted user("user", {"a1a8"}), engine("engine");
    m.seat(Color::White, &user);
    m.seat(Color::Black, &engine);
    m.begin();
    ASSERT_EQ(m.outcome(), Outcome::win(Color::White, EndReason::Checkmate));
    ASSERT_TRUE(m.undo());
    EXPECT_FALSE(m.isOver());
    EXPECT_TRUE(m.game().moves().empty());
    EXPECT_EQ(user.turns, (std::vector<std::string>{"user", "user"}));
    EXPECT_TRUE(engine.turns.empty());
}

TEST(Match, ATakeBackEndsTheTurnOfTheSideThatWasAsked) {
    match::Match m(chess::Game(), MODE_VS_COMPUTER, Color::Black);
    Scripted user("user", {"e2e4"}), engine("engine");
    m.seat(Color::White, &user);
    m.seat(Color::Black, &engine);
    m.begin();
    ASSERT_TRUE(m.undo());
    EXPECT_EQ(engine.turns, (std::vector<std::string>{"engine", "engine over"}));
    EXPECT_EQ(user.turns, (std::vector<std::string>{"user", "user"}));
}

TEST(Match, TheLineRefusesAWrongMoveButNeverAnEndingOne) {
    // Mate in one: the line wants a1a8; c7c8q mates as well, a1a2 does not.
    match::Match m(gameFrom("6k1/2P2ppp/8/8/8/8/8/R3K3 w - - 0 1"), MODE_PUZZLE, Color::Black);
    m.setLine([](const chess::Game& game, chess::Move move) {
        return chess::uciText(move) == "a1a8" || game.position().sideToMove() == Color::Black;
    });
    Recording heard;
    m.setListener(&heard);
    Scripted solver("solver");
    m.seat(Color::White, &solver);
    m.begin();
    const std::uint64_t revision = m.revision();
    EXPECT_TRUE(play(m, "a1a2"));
    EXPECT_EQ(heard.said, std::vector<std::string>{"refused a1a2"});
    EXPECT_TRUE(m.game().moves().empty());
    EXPECT_EQ(m.revision(), revision);
    EXPECT_EQ(solver.turns, (std::vector<std::string>{"solver", "solver"})) << "asked again";
    EXPECT_TRUE(play(m, "c7c8q"));
    EXPECT_EQ(m.outcome(), Outcome::win(Color::White, EndReason::Checkmate));
}

TEST(Match, AFallenFlagLosesUnlessTheOtherSideCannotMate) {
    const struct {
        const char* fen;
        Color falls;
        Outcome outcome;
    } cases[] = {
        {"4k3/8/8/8/8/8/r7/4K3 w - - 0 1", Color::White,
         Outcome::win(Color::Black, EndReason::Time)},
        {"4k3/8/8/8/8/8/n6P/4K3 w - - 0 1", Color::White, Outcome::draw(EndReason::Time)},
        {"4k3/8/8/8/8/8/nn6/4K3 w - - 0 1", Color::White, Outcome::draw(EndReason::Time)},
        {"4k3/8/8/8/8/8/nn5P/4K3 w - - 0 1", Color::White,
         Outcome::win(Color::Black, EndReason::Time)},
        {chess::START_FEN.data(), Color::Black, Outcome::win(Color::White, EndReason::Time)},
    };
    for (const auto& c : cases) {
        match::Match m(gameFrom(c.fen), MODE_VS_COMPUTER, Color::Black);
        m.flagFell(c.falls);
        EXPECT_EQ(m.outcome(), c.outcome) << c.fen;
        m.flagFell(~c.falls);
        EXPECT_EQ(m.outcome(), c.outcome) << "the first end counts";
    }
}

TEST(Match, AResignationOrAnAgreedDrawEndsTheGame) {
    match::Match resigned(chess::Game(), MODE_TWO_PLAYERS);
    resigned.resign(Color::White);
    EXPECT_EQ(resigned.outcome(), Outcome::win(Color::Black, EndReason::Resignation));
    match::Match agreed(chess::Game(), MODE_TWO_PLAYERS);
    agreed.agreeDraw();
    EXPECT_EQ(agreed.outcome(), Outcome::draw(EndReason::Agreement));
}

} // namespace

// What the players decided (a resignation, an agreed draw) and a fallen flag stand: an undo
// takes nothing back, while an ending the rules saw (mate) can be taken back.
TEST(Match, AResignationADrawOrAFlagStandsAnUndo) {
    const auto end = [](match::Match& m, EndReason reason) {
        if (reason == EndReason::Resignation) m.resign(Color::White);
        if (reason == EndReason::Agreement) m.agreeDraw();
        if (reason == EndReason::Time) m.flagFell(Color::Black);
    };
    for (EndReason reason : {EndReason::Resignation, EndReason::Agreement, EndReason::Time}) {
        for (GAME_MODE mode : {MODE_VS_COMPUTER, MODE_TWO_PLAYERS}) {
            match::Match m(chess::Game(), mode, Color::Black);
            ASSERT_TRUE(play(m, "e2e4"));
            ASSERT_TRUE(play(m, "e7e5"));
            end(m, reason);
            const std::optional<Outcome> outcome = m.outcome();
            ASSERT_TRUE(outcome);
            EXPECT_FALSE(m.canTakeBack());
            EXPECT_FALSE(m.undo());
            EXPECT_EQ(m.outcome(), outcome);
            EXPECT_EQ(m.game().moves().size(), 2u);
        }
    }
    match::Match mated(gameFrom("6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1"), MODE_TWO_PLAYERS);
    ASSERT_TRUE(play(mated, "a1a8"));
    ASSERT_TRUE(mated.isOver());
    EXPECT_TRUE(mated.canTakeBack());
}
