// Links planted in the data folder, at the names the game writes or once wrote its temporary
// files under (the name and the process id), are never followed: what they point to stays as
// it was, and the game's own file is written in its place.
#include "analysis/ReviewFile.h"
#include "analysis/ReviewPgn.h"
#include "chess/Pgn.h"
#include "platform/DataFolder.h"
#include "stage/FileUtils.h"
#include "stage/UserDefault.h"
#include "support/ReviewFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlantedLinks : public testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testing::TempDir()) /
               ("chess-links-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        data = root / "data";
        fs::create_directories(data / "games");
        std::ofstream(root / "precious") << "precious";
    }
    void TearDown() override { fs::remove_all(root); }
    void plant(const fs::path& at) { fs::create_symlink(root / "precious", at); }
    bool preciousIntact() const { return readWhole(root / "precious") == "precious"; }
    fs::path root, data;
};

std::string scholarsMateText() {
    return chess::writePgn(chess::pgnOfGame(reviewtest::gameOf(reviewtest::SCHOLARS_MATE),
                                            {{"Event", "Two-player game"}}, "1-0"));
}

TEST_F(PlantedLinks, NoWriterFollowsALinkAtItsNameOrItsOldTemporaryName) {
    const std::string pid = std::to_string(::getpid());
    const std::string game = (data / "games" / "2024-05-01_10-00-00_computer.pgn").string();
    struct Case {
        const char* what;
        std::vector<fs::path> planted;
        std::function<bool()> write;
        fs::path written; // holds the game's own data afterwards, as a file of its own
    };
    const Case cases[] = {
        {"a game file",
         {game + ".tmp" + pid},
         [&] { return stage::FileUtils::getInstance()->writeStringToFile("1. e4 *", game); },
         game},
        {"the copy of the puzzle database",
         {data / ("chesspuzzle.db.tmp" + pid), data / "chesspuzzle.db"},
         [&] {
             return stage::FileUtils::getInstance()->writeStringToFile(
                 "db", (data / "chesspuzzle.db").string());
         },
         data / "chesspuzzle.db"},
        {"the data folder's write test",
         {data / (".write-test-" + pid), data / ".write-test"},
         [&] {
             platform::DataFolderLock lock;
             return platform::prepareDataFolder(data.string(), lock).empty();
         },
         {}},
        {"a review",
         {game + ".review-" + pid},
         [&] {
             // The game's own file in the data folder's games/: the review goes into it.
             stage::FileUtils::getInstance()->setWritablePath(data.string());
             std::ofstream(game) << scholarsMateText();
             std::string reason;
             return analysis::saveReviewToFile(game, reviewtest::scholarsMateReview(), reason);
         },
         game},
    };
    for (const Case& c : cases) {
        for (const fs::path& link : c.planted)
            plant(link);
        EXPECT_TRUE(c.write()) << c.what;
        EXPECT_TRUE(preciousIntact()) << c.what;
        if (!c.written.empty()) {
            EXPECT_FALSE(fs::is_symlink(c.written)) << c.what;
            struct stat info {};
            ASSERT_EQ(::stat(c.written.c_str(), &info), 0) << c.what;
            EXPECT_EQ(info.st_mode & 0777, 0600u) << c.what;
        }
        for (const fs::path& link : c.planted)
            fs::remove(link);
    }
}

// A store that is a link into another program's database is left alone: nothing is written
// there, and the game keeps its values for the run.
TEST_F(PlantedLinks, TheStoreIsNotOpenedThroughALink) {
    const fs::path other = root / "other.sqlite";
    {
        stage::UserDefault theirs(other.string());
        theirs.setStringForKey("theirs", "kept");
    }
    const std::string before = readWhole(other);
    fs::create_symlink(other, data / "UserDefault.sqlite");
    {
        stage::UserDefault store((data / "UserDefault.sqlite").string());
        store.setStringForKey("SAVE_DATA", "ours");
        store.flush();
        EXPECT_FALSE(store.canSave());
    }
    EXPECT_EQ(readWhole(other), before);
    EXPECT_TRUE(fs::is_symlink(data / "UserDefault.sqlite"));
}

} // namespace
