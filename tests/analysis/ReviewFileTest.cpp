// The review written into its game's file, or beside it: never past the size the game reads
// files up to, and never into a file the game did not write.
#include "analysis/ReviewFile.h"
#include "analysis/GameFiles.h"
#include "analysis/ReviewPgn.h"
#include "chess/Pgn.h"
#include "stage/FileUtils.h"
#include "support/ReviewFixtures.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The games folder of a data folder of the test's own.
std::string gamesFolderOf(const std::string& test) {
    stage::FileUtils::getInstance()->setWritablePath(testsupport::scratchFolder(test));
    std::filesystem::create_directories(analysis::gamesFolder());
    return analysis::gamesFolder();
}

const char* OWN_NAME = "2024-05-01_12-00-00_two-players.pgn";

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
    const std::string folder = gamesFolderOf("review-file");
    struct Case {
        std::size_t size;
        bool saved;
    };
    for (const Case c : {Case{analysis::MAX_GAME_FILE_BYTES - 100, false},
                         Case{analysis::MAX_GAME_FILE_BYTES - 4096, true}}) {
        const std::string path = folder + OWN_NAME;
        const std::string text = paddedGame(c.size);
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_TRUE(analysis::readPgnFile(path)) << c.size;
        std::string reason, savedTo;
        EXPECT_EQ(
            analysis::saveReviewToFile(path, reviewtest::scholarsMateReview(), reason, &savedTo),
            c.saved)
            << c.size;
        EXPECT_TRUE(analysis::readPgnFile(path)) << c.size;
        if (c.saved) {
            EXPECT_EQ(savedTo, path) << "the game's own file takes its review";
            continue;
        }
        EXPECT_EQ(reason, analysis::REVIEW_TOO_BIG);
        EXPECT_EQ(readWhole(path), text);
    }
}

// A game file whose name is near the system's limit of 255 bytes still takes its review: in a
// copy with a short name of its own, the file itself as it was.
TEST(ReviewFileTest, AGameFileWithANameOfTwoHundredAndFiftyBytesTakesItsReview) {
    const std::string path = gamesFolderOf("review-long-name") + std::string(246, 'g') + ".pgn";
    const std::string text = paddedGame(0);
    std::ofstream(path, std::ios::binary) << text;
    std::string reason, savedTo;
    EXPECT_TRUE(
        analysis::saveReviewToFile(path, reviewtest::scholarsMateReview(), reason, &savedTo))
        << reason;
    EXPECT_EQ(readWhole(path), text);
    EXPECT_NE(readWhole(savedTo).find("[%eval"), std::string::npos);
}

// What other programs' files lost when the review was written into them: a second game, a
// variation, an annotator's glyphs. Such a file now stays byte for byte as it was, and the
// review of its first game goes into a new file of the games folder with all the game's own
// elements; a file of the game's own name that holds two games is treated the same.
TEST(ReviewFileTest, AFileTheGameDidNotWriteStaysAsItWasAndTheReviewGetsANewFile) {
    const std::string folder = gamesFolderOf("review-elsewhere");
    const std::string game = "[Event \"Club\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n";
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        std::vector<const char*> kept; // in the new file's movetext
    };
    const Case cases[] = {
        {"two games",
         "imported.pgn",
         game + "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n[Event \"Second\"]\n\n1. d4 d5 *\n",
         {"4. Qxf7# 1-0"}},
        {"a variation",
         "imported.pgn",
         game + "1. e4 e5 2. Qh5 Nc6 (2... d6 3. d4) 3. Bc4 Nf6 4. Qxf7# 1-0\n",
         {"(2... d6 3. d4)"}},
        {"an annotator's glyphs",
         "imported.pgn",
         game + "1. e4 $1 e5 2. Qh5?! Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n",
         {"1. e4 $1", "2. Qh5 $6"}},
        {"the second game of two",
         "imported.pgn",
         "[Event \"First\"]\n\n1. d4 d5 *\n\n" + game +
             "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n",
         {"4. Qxf7# 1-0"}},
        {"two games under the game's own name",
         OWN_NAME,
         game + "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n[Event \"Second\"]\n\n1. d4 d5 *\n",
         {"4. Qxf7# 1-0"}},
    };
    for (const Case& c : cases) {
        const std::string path = folder + c.file;
        std::ofstream(path, std::ios::binary) << c.text;
        std::string reason, savedTo;
        ASSERT_TRUE(
            analysis::saveReviewToFile(path, reviewtest::scholarsMateReview(), reason, &savedTo))
            << c.name << ": " << reason;
        EXPECT_EQ(readWhole(path), c.text) << c.name;
        EXPECT_NE(savedTo, path) << c.name;
        const std::filesystem::path saved(savedTo);
        EXPECT_EQ(saved.parent_path().string() + "/", folder) << c.name;
        EXPECT_TRUE(analysis::ownGameName(saved.filename().string())) << savedTo;
        EXPECT_NE(savedTo.find("_review"), std::string::npos) << savedTo;
        const std::string copy = readWhole(savedTo);
        const chess::Result<chess::PgnGame> back = chess::readPgn(copy);
        ASSERT_TRUE(back) << c.name << ": " << back.error();
        EXPECT_EQ(back->tag("Event"), "Club") << c.name;
        EXPECT_TRUE(analysis::reviewOfPgn(*back).complete()) << c.name;
        std::string flat = copy;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        for (const char* kept : c.kept)
            EXPECT_NE(flat.find(kept), std::string::npos) << c.name << ": " << kept << "\n" << copy;
        EXPECT_EQ(flat.find("Second"), std::string::npos) << "only the reviewed game: " << copy;
        std::filesystem::remove(savedTo);
    }
}

} // namespace
