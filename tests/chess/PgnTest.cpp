#include "chess/Pgn.h"
#include "chess/Fen.h"
#include "chess/San.h"
#include "chess/Uci.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {

chess::Game playedUci(std::initializer_list<const char*> moves,
                      std::string_view fen = chess::START_FEN) {
    chess::Game game(*chess::readFen(fen));
    for (const char* m : moves)
        EXPECT_TRUE(game.playUci(m)) << m;
    return game;
}

using Comments = std::vector<std::string>;

// The main line as SAN, one space between moves.
std::string sanLine(const chess::PgnGame& game) {
    std::string out;
    chess::Position pos = game.start;
    for (const chess::PgnMove& m : game.line.moves) {
        if (!out.empty()) out += ' ';
        if (m.move.isNone()) {
            out += "--";
            pos.playNull();
            continue;
        }
        out += chess::sanText(pos, m.move);
        pos.play(m.move);
    }
    return out;
}

std::vector<chess::PgnTag> roster() {
    return {{"Event", "Casual game"}, {"Site", "Chess"},   {"Date", "2024.05.01"},
            {"Round", "-"},           {"White", "Player"}, {"Black", "Stockfish level 3"}};
}

TEST(PgnWrite, FoolsMateHasTheSevenTagRosterAndTheResult) {
    chess::PgnGame pgn =
        chess::pgnOfGame(playedUci({"f2f3", "e7e5", "g2g4", "d8h4"}), roster(), "0-1");
    pgn.setTag("Termination", "normal");
    EXPECT_EQ(chess::writePgn(pgn), "[Event \"Casual game\"]\n"
                                    "[Site \"Chess\"]\n"
                                    "[Date \"2024.05.01\"]\n"
                                    "[Round \"-\"]\n"
                                    "[White \"Player\"]\n"
                                    "[Black \"Stockfish level 3\"]\n"
                                    "[Result \"0-1\"]\n"
                                    "[Termination \"normal\"]\n"
                                    "\n"
                                    "1. f3 e5 2. g4 Qh4# 0-1\n"
                                    "\n");
}

TEST(PgnWrite, SetUpPositionWithBlackToMoveStartsWithEllipsis) {
    const char* fen = "4k3/8/8/8/8/8/4P3/4K2R b K - 3 40";
    chess::PgnGame pgn = chess::pgnOfGame(playedUci({"e8d7", "e1g1", "d7e6"}, fen), {}, "*");
    const std::string text = chess::writePgn(pgn);
    EXPECT_NE(text.find("[Event \"?\"]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Result \"*\"]\n[SetUp \"1\"]\n[FEN \"" + std::string(fen) + "\"]\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n40... Kd7 41. O-O Ke6 *\n"), std::string::npos) << text;
}

TEST(PgnWrite, EscapesTagValuesAndKeepsLinesShort) {
    chess::Game game;
    // Knights out and back: a long game of legal moves.
    for (int i = 0; i < 30; ++i)
        for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"})
            game.playUci(m);
    chess::PgnGame pgn = chess::pgnOfGame(game, {{"White", "A \"quoted\" \\ name"}}, "1/2-1/2");
    pgn.line.moves[0].comments = {"[%eval 0.35] braces } are kept"};
    pgn.line.moves[1].nags = {1};
    const std::string text = chess::writePgn(pgn);
    EXPECT_NE(text.find("[White \"A \\\"quoted\\\" \\\\ name\"]"), std::string::npos) << text;
    // Only a comment to the end of the line can hold a closing brace.
    EXPECT_NE(text.find("1. Nf3 ;[%eval 0.35] braces } are kept\n1... Nf6 $1 2. Ng1"),
              std::string::npos)
        << text;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        EXPECT_LT(end - start, 80u) << text.substr(start, end - start);
        start = end + 1;
    }
    auto back = chess::readPgn(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->line.moves.size(), 120u);
    EXPECT_EQ(back->tag("White"), "A \"quoted\" \\ name");
    EXPECT_EQ(back->line.moves[0].comments, Comments{"[%eval 0.35] braces } are kept"});
    EXPECT_EQ(back->line.moves[1].nags, std::vector<int>{1});
    EXPECT_EQ(chess::writePgn(*back), text);
    EXPECT_EQ(back->result, "1/2-1/2");
}

struct ReadCase {
    const char* name;
    const char* text;
    const char* line;   // SAN of the main line
    const char* result; // expected result, or nullptr when the text is refused
    const char* reason; // part of the refusal
};

// What files written by other programs hold, one row per habit.
const ReadCase READ_CASES[] = {
    {"plain", "1. e4 e5 2. Nf3 *", "e4 e5 Nf3", "*", ""},
    {"numbers glued to moves", "1.e4 e5 2.Nf3 Nc6 1-0", "e4 e5 Nf3 Nc6", "1-0", ""},
    {"black ellipsis and spaced numbers", "1. e4 1... e5 2 . Nf3 0-1", "e4 e5 Nf3", "0-1", ""},
    {"comments of both kinds", "{start} 1. e4 {[%eval 0.3]} e5 ; rest of line\n2. Nf3 1/2-1/2",
     "e4 e5 Nf3", "1/2-1/2", ""},
    {"nags and suffixes", "1. e4! $14 e5?! 2. Nf3!! Nc6 $2 *", "e4 e5 Nf3 Nc6", "*", ""},
    {"nested variations", "1. e4 (1. d4 d5 (1... Nf6 2. c4) 2. c4) e5 (1... c5) 2. Nf3 *",
     "e4 e5 Nf3", "*", ""},
    {"an empty variation", "1. e4 () e5 *", "e4 e5", "*", ""},
    {"byte-order mark", "\xEF\xBB\xBF[Event \"x\"]\n\n1. e4 *", "e4", "*", ""},
    {"windows line ends", "[Event \"x\"]\r\n\r\n1. e4 e5\r\n2. Nf3 1-0\r\n", "e4 e5 Nf3", "1-0",
     ""},
    {"uci notation", "1. e2e4 e7e5 2. g1f3 b8c6 3. e7e8q *", "", nullptr, "3. e7e8q"},
    {"uci moves", "1. e2e4 e7e5 2. g1f3 *", "e4 e5 Nf3", "*", ""},
    {"castling onto the rook", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. e1h1 *",
     "e4 e5 Nf3 Nc6 Bc4 Bc5 O-O", "*", ""},
    {"chessbase null move", "1. e4 Z0 2. d4 *", "e4 -- d4", "*", ""},
    {"null move in check", "1. e4 f5 2. Qh5+ -- *", "", nullptr, "a null move while in check"},
    {"symbols of annotators", "1. e4 += e5 = 2. Nf3 +- Nc6 -/+ *", "e4 e5 Nf3 Nc6", "*", ""},
    {"en passant written out", "1. e4 Nf6 2. e5 d5 3. exd6 e.p. Qd7 4. exd6e.p. *", "", nullptr,
     "4. exd6e.p."},
    {"en passant suffix", "1. e4 Nf6 2. e5 d5 3. exd6e.p. *", "e4 Nf6 e5 d5 exd6", "*", ""},
    {"variation before any move", "(1. d4) 1. e4 *", "", nullptr, "a variation comes before"},
    {"chess960 castling",
     "[Variant \"Chess960\"]\n[FEN \"nrkbbqrn/pppppppp/8/8/8/8/PPPPPPPP/NRKBBQRN w GBgb - 0 "
     "1\"]\n1. g3 *",
     "", nullptr, "a Chess960 game whose castling is not chess's"},
    {"chess960 without a start", "[Variant \"Chess960\"]\n1. e4 *", "", nullptr,
     "a Chess960 game without its start"},
    {"another variant", "[Variant \"Crazyhouse\"]\n1. e4 *", "", nullptr, "a game of Crazyhouse"},
    {"a backslash that escapes nothing", "[Site \"C:\\Games\"]\n1. e4 *", "e4", "*", ""},
    {"comment with a parenthesis in a variation", "1. e4 (1. d4 {a ) here} d5) e5 *", "e4 e5", "*",
     ""},
    {"zero castling and check marks",
     "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. 0-0 Nf6 5. Re1 O-O 6. Bxf7+ Rxf7 *",
     "e4 e5 Nf3 Nc6 Bc4 Bc5 O-O Nf6 Re1 O-O Bxf7+ Rxf7", "*", ""},
    {"escape line and tags", "% exported\n[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4 1-0", "e4",
     "1-0", ""},
    {"missing result takes the tag's", "[Result \"0-1\"]\n1. f3 e5 2. g4 Qh4#", "f3 e5 g4 Qh4#",
     "0-1", ""},
    {"set-up position",
     "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1\"]\n1... Kd7 2. e4 *", "Kd7 e4", "*",
     ""},
    {"illegal move", "1. e4 e5 2. Ke3 *", "", nullptr, "2. Ke3: not a legal move here"},
    {"unknown word", "1. e4 hello *", "", nullptr, "1... hello"},
    {"bad FEN tag", "[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n*", "", nullptr, "the FEN tag"},
    {"unclosed comment", "1. e4 {never closed", "", nullptr, "closing brace"},
    {"unclosed variation", "1. e4 (1. d4 *", "", nullptr, "no closing ')'"},
    {"stray parenthesis", "1. e4 ) e5 *", "", nullptr, "closes no variation"},
    {"null move", "1. e4 -- *", "e4 --", "*", ""},
    {"tag without quotes", "[Event x]\n*", "", nullptr, "a tag needs"},
    {"empty text", "  \n", "", nullptr, "no game"},
};

class PgnRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PgnRead, ReadsOrRefusesWithTheReason) {
    const ReadCase& c = GetParam();
    std::istringstream stream(c.text);
    // A stream read with no limits reads as the whole text does.
    for (auto game : {chess::readPgn(c.text), chess::readPgn(stream, {})}) {
        if (!c.result) {
            ASSERT_FALSE(game) << c.name;
            EXPECT_NE(game.error().find(c.reason), std::string::npos) << game.error();
            continue;
        }
        ASSERT_TRUE(game) << c.name << ": " << game.error();
        EXPECT_EQ(sanLine(*game), c.line);
        EXPECT_EQ(game->result, c.result);
    }
}

INSTANTIATE_TEST_SUITE_P(Habits, PgnRead, ::testing::ValuesIn(READ_CASES), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(PgnRead, KeepsCommentsNagsAndVariationsWhereTheyStand) {
    auto game = chess::readPgn("{before} 1. e4 {[%eval 0.25]} $1 e5 {[%eval 0.3]} {second} "
                               "(1... c5 {in the variation}) {after it} 2. Nf3?! *");
    ASSERT_TRUE(game) << game.error();
    EXPECT_EQ(game->line.comments, Comments{"before"});
    ASSERT_EQ(game->line.moves.size(), 3u);
    EXPECT_EQ(game->line.moves[0].comments, Comments{"[%eval 0.25]"});
    EXPECT_EQ(game->line.moves[0].nags, std::vector<int>{1});
    EXPECT_EQ(game->line.moves[1].comments, (Comments{"[%eval 0.3]", "second"}));
    ASSERT_EQ(game->line.moves[1].variations.size(), 1u);
    const chess::PgnLine& variation = game->line.moves[1].variations[0];
    ASSERT_EQ(variation.moves.size(), 1u);
    EXPECT_EQ(variation.moves[0].comments, Comments{"in the variation"});
    EXPECT_EQ(variation.after, Comments{"after it"});
    EXPECT_EQ(game->line.moves[2].nags, std::vector<int>{6});
}

// The movetext as our writer puts it: numbers where a reader needs them, variations in
// parentheses, NAGs before comments, moves in SAN.
TEST(PgnWrite, MovetextTakesTheExportForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"1. e4 (1. d4) e5 *", "1. e4 (1. d4) 1... e5 *"},
        {"1. e4 e5 (1... c5 {x}) {y} 2. Nf3 *", "1. e4 e5 (1... c5 {x}) {y} 2. Nf3 *"},
        {"{a} 1. e4 {b} e5 *", "{a} 1. e4 {b} 1... e5 *"},
        {"1. e4 ( {start} 1. d4 ) *", "1. e4 ({start} 1. d4) *"},
        {"1. e4 Z0 2. d4 *", "1. e4 -- 2. d4 *"},
        {"1. e4 ;x}y\n e5 *", "1. e4 ;x}y\n1... e5 *"},
        {"1. e2e4 e7e5 0-1", "1. e4 e5 0-1"},
        {"1. e4! {c} $14 e5 ?? *", "1. e4 $1 $14 {c} 1... e5 $4 *"},
        {"1. e4 {  spaced  } *", "1. e4 {  spaced  } *"},
        {"1. e4 {a\r\nb\nc\rd} *", "1. e4 {a b c d} *"},
        {"[Event \"a\rb\"]\n*", "[Event \"a b\"]\n\n*"},
    };
    for (const auto& [text, movetext] : cases) {
        auto game = chess::readPgn(text);
        ASSERT_TRUE(game) << text << ": " << game.error();
        const std::string written = chess::writePgn(*game);
        EXPECT_EQ(written, std::string(movetext) + "\n\n") << text;
    }
}

TEST(PgnRead, ReadsEveryGameOfAFile) {
    const char* text = "[Event \"a\"]\n\n1. e4 e5 1-0\n\n[Event \"b\"]\n\n1. d4 *\n\n"
                       "[Event \"c\"]\n1. c4\n[Event \"d\"]\n1. Nf3 0-1";
    auto games = chess::readPgnGames(text);
    ASSERT_TRUE(games) << games.error();
    ASSERT_EQ(games->size(), 4u);
    EXPECT_EQ((*games)[1].tag("Event"), "b");
    EXPECT_EQ(sanLine((*games)[2]), "c4");
    EXPECT_EQ((*games)[2].result, "*");
    EXPECT_EQ(sanLine((*games)[3]), "Nf3");
}

TEST(PgnRoundTrip, WrittenGamesReadBackToTheSameMovesAndStart) {
    const chess::Game games[] = {
        playedUci({"e2e4", "d7d5", "e4d5", "g8f6", "f1b5", "c7c6", "d5c6", "d8b6", "c6b7", "b6b5",
                   "b7a8q"}),
        playedUci({"e1g1", "e8c8", "g1g2"}, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"),
        playedUci({"e5d6", "e8d8"}, "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 12"),
    };
    for (const chess::Game& game : games) {
        auto back = chess::readPgn(chess::writePgn(chess::pgnOfGame(game, roster(), "*")));
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back->start, game.start());
        EXPECT_EQ(back->game().moves(), game.moves());
        EXPECT_EQ(back->game().position(), game.position());
    }
}

// A file read within limits keeps no more than they allow, whatever it holds, and says which
// limit stopped a reading.
TEST(PgnReadWithinLimits, KeepsCutTextsAndRefusesWhatIsTooLong) {
    chess::PgnLimits limits;
    limits.tagValue = 4;
    limits.comment = 5;
    limits.nags = 2;
    limits.headerBytes = 200;
    limits.plies = 3;
    struct Case {
        std::string text;
        chess::PgnLimit passed;
        const char* white;   // the White tag kept, when read
        const char* comment; // the first move's comment kept
        std::size_t nags;    // the first move's NAGs kept
    };
    const std::string longName(1 << 20, 'A');
    const Case cases[] = {
        {"[White \"Tr\u1ea7n\"]\n1. e4 {long comment} $1 $2 $3 *", chess::PgnLimit::None,
         "Tr\u1ea7", "long ", 2},
        {"[White \"ab\"]\n1. e4 ;one\n{two} e5 *", chess::PgnLimit::None, "ab", "one t", 0},
        {"[White \"" + longName + "\"]\n1. e4 *", chess::PgnLimit::Header, nullptr, nullptr, 0},
        {std::string(150, ' ') + "[Event \"x\"]\n" + std::string(60, ' ') + "[Site \"y\"] 1. e4",
         chess::PgnLimit::Header, nullptr, nullptr, 0},
        {"1. e4 e5 2. Nf3 *", chess::PgnLimit::None, "", "", 0},
        {"1. e4 e5 2. Nf3 Nc6 *", chess::PgnLimit::Plies, nullptr, nullptr, 0},
        {"1. e4 Ke7 *", chess::PgnLimit::None, nullptr, nullptr, 0},
        {"[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 1" + std::string(10, ' ') + "\"]\n*",
         chess::PgnLimit::None, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        chess::PgnLimit passed = chess::PgnLimit::Plies;
        const auto game = chess::readPgn(in, limits, &passed);
        const std::string shown = c.text.substr(0, 40);
        EXPECT_EQ(passed, c.passed) << shown;
        ASSERT_EQ(bool(game), c.white != nullptr) << shown << ": " << game.error();
        if (!game) continue;
        EXPECT_EQ(game->tag("White"), c.white) << shown;
        std::string comment;
        for (const std::string& part : game->line.moves[0].comments)
            comment += (comment.empty() ? "" : " ") + part;
        EXPECT_EQ(comment, c.comment) << shown;
        EXPECT_EQ(game->line.moves[0].nags.size(), c.nags) << shown;
    }
}

// A stream is read a buffer at a time: a megabyte tag is never held whole.
TEST(PgnReadWithinLimits, AWordOrNameLongerThanAnyMoveIsRefused) {
    for (const std::string& text : {"1. e4 " + std::string(300, 'x') + " *",
                                    "[" + std::string(300, 'T') + " \"v\"]\n1. e4 *"}) {
        EXPECT_FALSE(chess::readPgn(text)) << text.substr(0, 20);
        std::istringstream in(text);
        EXPECT_FALSE(chess::readPgn(in, {})) << text.substr(0, 20);
    }
}

// Hostile texts are refused with the limit they pass, and what stays within the limits is read
// and written back whole, however deep or long.
TEST(PgnReadWithinLimits, DeepNestingManyMovesAndHugeCommentsAreBounded) {
    auto nested = [](int depth) {
        std::string text = "1. e4";
        for (int i = 0; i < depth; ++i)
            text += " (1. d4";
        return text + std::string(depth, ')') + " *";
    };
    std::string shuffle;
    for (int i = 0; i < 30; ++i)
        shuffle += "Nf3 Nf6 Ng1 Ng8 ";
    struct Case {
        std::string text;
        chess::PgnLimit passed;
    };
    const Case cases[] = {
        {nested(150), chess::PgnLimit::None},
        {nested(201), chess::PgnLimit::Depth},
        {nested(100000), chess::PgnLimit::Depth},
        {shuffle + "*", chess::PgnLimit::None},
        {"1. e4 {" + std::string(3 << 20, 'c') + "} *", chess::PgnLimit::None},
        {"1. e4 " + std::string(300, 'x') + " *", chess::PgnLimit::Word},
    };
    chess::PgnLimits limits;
    for (const Case& c : cases) {
        chess::PgnReader reader(c.text, limits);
        chess::PgnEntry entry;
        ASSERT_TRUE(reader.next(entry));
        EXPECT_EQ(entry.passed, c.passed) << c.text.substr(0, 30);
        if (!entry.game) continue;
        const std::string written = chess::writePgn(*entry.game);
        EXPECT_TRUE(chess::readPgn(written, limits)->line == entry.game->line)
            << c.text.substr(0, 30);
    }
    limits.moves = 119;
    const std::string long120 = shuffle + "*";
    chess::PgnReader reader(long120, limits);
    chess::PgnEntry entry;
    ASSERT_TRUE(reader.next(entry));
    EXPECT_EQ(entry.passed, chess::PgnLimit::Moves);
    EXPECT_NE(entry.game.error().find("more than 119 moves"), std::string::npos);
}

} // namespace
