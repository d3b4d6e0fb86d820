// PGN files as other programs and our own writer leave them (tests/chess/data/pgn/): each is
// read with every element kept, written back, and the text written reads to the same games and
// writes to the same bytes again.
#include "chess/Pgn.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

namespace {

// What a file holds, counted over every game read.
struct Census {
    std::size_t games = 0, refused = 0, tags = 0, moves = 0, variations = 0, comments = 0, nags = 0,
                nulls = 0;
    bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << "games " << c.games << ", refused " << c.refused << ", tags " << c.tags
               << ", moves " << c.moves << ", variations " << c.variations << ", comments "
               << c.comments << ", nags " << c.nags << ", nulls " << c.nulls;
}

void countLine(const chess::PgnLine& line, Census& c) {
    c.comments += line.comments.size() + line.after.size();
    for (const chess::PgnMove& m : line.moves) {
        ++c.moves;
        c.nulls += m.move.isNone();
        c.nags += m.nags.size();
        c.comments += m.comments.size();
        c.variations += m.variations.size();
        for (const chess::PgnLine& variation : m.variations)
            countLine(variation, c);
    }
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(CHESS_TEST_DATA_DIR) + "/pgn/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Reading {
    std::vector<chess::PgnGame> games;
    std::vector<std::string> refusals;
    std::size_t variants = 0; // refused for the variant
    Census census;
};

Reading readAll(std::string_view text) {
    Reading out;
    chess::PgnReader reader(text);
    chess::PgnEntry entry;
    while (reader.next(entry)) {
        if (!entry.game) {
            ++out.census.refused;
            out.refusals.push_back(entry.game.error());
            out.variants += entry.passed == chess::PgnLimit::Variant;
            continue;
        }
        ++out.census.games;
        out.census.tags += entry.game->tags.size();
        countLine(entry.game->line, out.census);
        out.games.push_back(*entry.game);
    }
    return out;
}

struct Shape {
    const char* file;
    Census census;
    const char* firstLine; // the first game's main line
    const char* refusal;   // part of the first refusal's reason, "" when none
};

const Shape SHAPES[] = {
    {"bom-windows.pgn",
     {.games = 1, .tags = 7, .moves = 16, .comments = 1},
     "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O",
     ""},
    {"chessbase.pgn",
     {.games = 1, .tags = 13, .moves = 33, .variations = 3, .comments = 3, .nags = 1, .nulls = 2},
     "d4 Nf6 c4 e6 Nf3 d5 Nc3 Be7 Bf4 O-O e3 c5 dxc5 Bxc5 a3 Nc6 Qc2 Qa5 Rd1 Rd8 Be2 dxc4 Bxc4 "
     "Be7",
     ""},
    {"uci-moves.pgn",
     {.games = 1, .tags = 7, .moves = 12},
     "e4 e5 Nf3 Nc6 Bc4 Nf6 O-O Bc5 d3 O-O c3 d6",
     ""},
    {"lichess.pgn",
     {.games = 1, .tags = 18, .moves = 20, .variations = 2, .comments = 17, .nags = 2},
     "e4 e5 Nf3 Nc6 Bc4 Bc5 d3 Nf6 Ng5 O-O Nxf7 Rxf7 Bxf7+ Kxf7",
     ""},
    {"nested.pgn", {.games = 1, .tags = 7, .moves = 23, .variations = 7}, "e4 c5 Nf3 d6 d4", ""},
    {"comments.pgn",
     {.games = 1, .tags = 7, .moves = 7, .variations = 2, .comments = 11},
     "e4 e5 Nf3 Nc6 Bb5",
     ""},
    {"nags.pgn",
     {.games = 1, .tags = 7, .moves = 14, .nags = 14},
     "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6",
     ""},
    {"several.pgn", {.games = 4, .refused = 1, .tags = 23, .moves = 10}, "f3 e6 g4 Qh4#", "2. Ke3"},
    {"chess960.pgn",
     {.games = 2, .refused = 1, .tags = 20, .moves = 14},
     "g3 g6 f4 f5 Nc3 Nc6",
     "Chess960"},
    {"fen-start.pgn", {.games = 1, .tags = 9, .moves = 6}, "exd6 Kd7 O-O Kxd6 Rd1+ Ke5", ""},
    {"ours.pgn",
     {.games = 1, .tags = 11, .moves = 7, .comments = 8, .nags = 1},
     "e4 e5 Qh5 Nc6 Bc4 Nf6 Qxf7#",
     ""},
    {"ours-reviewed.pgn",
     {.games = 1, .tags = 13, .moves = 47, .variations = 4, .comments = 12, .nags = 1},
     "e4 e5 Qh5 Nc6 Bc4 Nf6 Qxf7#",
     ""},
};

class PgnShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(PgnShapes, ReadWhollyAndWrittenBackTheSame) {
    const Shape& shape = GetParam();
    const std::string text = fixture(shape.file);
    ASSERT_FALSE(text.empty()) << shape.file;
    const Reading first = readAll(text);
    EXPECT_EQ(first.census, shape.census);
    ASSERT_FALSE(first.games.empty());
    EXPECT_EQ(chess::sanMainLine(first.games.front()), shape.firstLine);
    if (*shape.refusal) {
        ASSERT_FALSE(first.refusals.empty());
        EXPECT_NE(first.refusals.front().find(shape.refusal), std::string::npos)
            << first.refusals.front();
    }
    // Only the Chess960 game whose castling is its own is refused for its variant.
    EXPECT_EQ(first.variants, std::string(shape.file) == "chess960.pgn" ? 1u : 0u);

    std::string written;
    for (const chess::PgnGame& game : first.games)
        written += chess::writePgn(game);
    const Reading again = readAll(written);
    EXPECT_EQ(again.census.refused, 0u) << written;
    EXPECT_TRUE(again.games == first.games) << written;
    std::string twice;
    for (const chess::PgnGame& game : again.games)
        twice += chess::writePgn(game);
    EXPECT_EQ(twice, written);
}

INSTANTIATE_TEST_SUITE_P(Files, PgnShapes, ::testing::ValuesIn(SHAPES), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.file; *p && *p != '.'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// Our own files, a game reviewed as older versions wrote it and as this one does, are written
// again byte for byte.
TEST(PgnShapes, OurOwnFilesAreWrittenAgainByteForByte) {
    for (const char* name : {"ours.pgn", "ours-reviewed.pgn"}) {
        const std::string text = fixture(name);
        const chess::Result<chess::PgnGame> game = chess::readPgn(text);
        ASSERT_TRUE(game) << name << ": " << game.error();
        EXPECT_EQ(chess::writePgn(*game), text) << name;
    }
}

TEST(PgnShapes, ARefusedGameLeavesTheGamesAroundIt) {
    const std::string text = fixture("several.pgn");
    chess::PgnReader reader(text);
    chess::PgnEntry entry;
    std::vector<std::string> events;
    while (reader.next(entry)) {
        std::string event;
        for (const chess::PgnTag& tag : entry.tags)
            if (tag.name == "Event") event = tag.value;
        events.push_back(event + (entry.game ? "" : " (refused)"));
        EXPECT_EQ(text[entry.begin], '[');
        EXPECT_LE(entry.end, text.size());
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"First", "Second, no result token", "Third, tags only",
                                        "Fourth, refused (refused)", "Fifth"}));
}

} // namespace
