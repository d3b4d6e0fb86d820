// The opening names the game ships: every row of the table read, a position named whatever the
// order of the moves that reached it, and the name kept while a game goes on out of the book.
#include "chess/Openings.h"
#include "chess/San.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const chess::OpeningBook& shipped() {
    static const chess::OpeningBook book = [] {
        std::ifstream in(std::string(CHESS_SOURCE_DIR) + "/assets/openings/openings.tsv");
        std::stringstream text;
        text << in.rdbuf();
        std::size_t skipped = 0;
        chess::OpeningBook read = chess::OpeningBook::fromTable(text.str(), &skipped);
        EXPECT_EQ(skipped, 0u) << "every row's moves are legal";
        return read;
    }();
    return book;
}

chess::Game played(const std::string& san) {
    chess::Game game;
    std::istringstream words(san);
    for (std::string word; words >> word;) {
        if (word.back() == '.') continue;
        game.play(*chess::parseSan(game.position(), word));
    }
    return game;
}

TEST(Openings, TheShippedTableNamesItsPositions) {
    // 3,807 rows; a few name a position another row names already.
    EXPECT_GT(shipped().size(), 3000u);
    EXPECT_LE(shipped().size(), 3807u);
}

struct Named {
    const char* moves;
    const char* eco; // nullptr: no name yet
    const char* name;
};

const Named NAMED[] = {
    {"", nullptr, nullptr},
    {"1. e4", "B00", "King's Pawn Game"},
    {"1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6", "B90",
     "Sicilian Defense: Najdorf Variation"},
    // By another order of the same moves.
    {"1. Nf3 c5 2. e4 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6", "B90",
     "Sicilian Defense: Najdorf Variation"},
    // Out of the book, the last name stays.
    {"1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 6. Kd2", "B90",
     "Sicilian Defense: Najdorf Variation"},
    {"1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 6. h3", "B90",
     "Sicilian Defense: Najdorf Variation, Adams Attack"},
    {"1. d4 d5 2. c4", "D06", "Queen's Gambit"},
};

TEST(Openings, AGameIsNamedByTheLastNamedPositionItReached) {
    for (const Named& n : NAMED) {
        const chess::Game game = played(n.moves);
        const chess::Opening* opening = shipped().reached(game, game.moves().size());
        if (!n.eco) {
            EXPECT_EQ(opening, nullptr) << n.moves;
            continue;
        }
        ASSERT_NE(opening, nullptr) << n.moves;
        EXPECT_EQ(opening->eco, n.eco) << n.moves;
        EXPECT_EQ(opening->name, n.name) << n.moves;
    }
}

TEST(Openings, ARowWhoseMovesAreNotLegalIsLeftOutAndCounted) {
    std::size_t skipped = 0;
    const chess::OpeningBook book =
        chess::OpeningBook::fromTable("eco\tname\tpgn\nC20\tKing's Pawn\t1. e4 "
                                      "e5\r\nX00\tBroken\t1. e5\n\nC40\t\t1. e4 e5 2. Nf3\n",
                                      &skipped);
    EXPECT_EQ(book.size(), 1u);
    EXPECT_EQ(skipped, 2u);
    const chess::Game game = played("1. e4 e5 2. Nf3");
    EXPECT_EQ(book.reached(game, 2)->name, "King's Pawn");
    EXPECT_EQ(book.reached(game, 1), nullptr);
    EXPECT_EQ(book.find(game.position()), nullptr);
}

} // namespace
