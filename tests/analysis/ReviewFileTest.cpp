// The review written into its game's file: never past the size the game reads files up to.
#include "analysis/ReviewFile.h"
#include "chess/Pgn.h"
#include "support/ReviewFixtures.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scholar's mate with a comment that brings its file to `size` bytes.
std::string paddedGame(std::size_t size) {
    chess::PgnGame pgn = chess::pgnOfGame(reviewtest::gameOf(reviewtest::SCHOLARS_MATE),
                                          {{"Event", "Two-player game"}}, "1-0");
    const std::size_t bare = chess::writePgn(pgn).size() + 3;
    pgn.line.comments = {std::string(size > bare ? size - bare : 0, 'x')};
    return chess::writePgn(pgn);
}

// A review that would push the file past the read limit is refused with its reason and the file
// stays as it was, readable; one that fits is written.
TEST(ReviewFileTest, AReviewIsRefusedWhenTheFileWouldPassTheReadLimit) {
    const std::string folder = testsupport::scratchFolder("review-file");
    struct Case {
        std::size_t size;
        bool saved;
    };
    for (const Case c : {Case{analysis::MAX_GAME_FILE_BYTES - 100, false},
                         Case{analysis::MAX_GAME_FILE_BYTES - 4096, true}}) {
        const std::string path = folder + "game.pgn";
        const std::string text = paddedGame(c.size);
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_TRUE(analysis::readPgnFile(path)) << c.size;
        std::string reason;
        EXPECT_EQ(analysis::saveReviewToFile(path, reviewtest::scholarsMateReview(), reason),
                  c.saved)
            << c.size;
        EXPECT_TRUE(analysis::readPgnFile(path)) << c.size;
        if (c.saved) continue;
        EXPECT_EQ(reason, analysis::REVIEW_TOO_BIG);
        EXPECT_EQ(readWhole(path), text);
    }
}

// A game file whose name is near the system's limit of 255 bytes still takes its review: the
// temporary file it is written through has a short name of its own.
TEST(ReviewFileTest, AGameFileWithANameOfTwoHundredAndFiftyBytesTakesItsReview) {
    const std::string path =
        testsupport::scratchFolder("review-long-name") + std::string(246, 'g') + ".pgn";
    std::ofstream(path, std::ios::binary) << paddedGame(0);
    std::string reason;
    EXPECT_TRUE(analysis::saveReviewToFile(path, reviewtest::scholarsMateReview(), reason))
        << reason;
    EXPECT_NE(readWhole(path).find("[%eval"), std::string::npos);
}

} // namespace
