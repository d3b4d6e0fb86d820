#include "platform/DataFolder.h"
#include "stage/FileWriter.h"
#include "stage/UserDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DataFolder : public testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        // ctest runs each test as its own process, side by side.
        root = fs::path(testing::TempDir()) /
               ("chess-data-folder-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream(root / "plain") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
};

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DataFolder, MissingFoldersAreCreatedForTheUserAloneAndLeftClean) {
    fs::path dir = root / "a" / "b" / "chess";
    platform::DataFolderLock lock;
    EXPECT_EQ(platform::prepareDataFolder(dir.string(), lock), "");
    EXPECT_EQ(lock.state(), platform::DataFolderLock::State::Held);
    EXPECT_TRUE(fs::is_directory(dir));
    for (const fs::path& made : {root / "a", root / "a" / "b", dir})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{".lock"})
        << "the write test leaves nothing behind";
    EXPECT_EQ(platform::prepareDataFolder(dir.string(), lock), "") << "an existing folder is fine";
}

TEST_F(DataFolder, UnusableFoldersNameTheFolder) {
    for (fs::path dir : {root / "plain", root / "plain" / "sub"}) {
        platform::DataFolderLock lock;
        std::string problem = platform::prepareDataFolder(dir.string(), lock);
        EXPECT_NE(problem.find(dir.string()), std::string::npos) << problem;
    }
}

// A second copy of the game on the same folder is told so and writes nothing there, not even
// its write test; the lock goes with the copy that held it.
TEST_F(DataFolder, ASecondCopyIsHeldOffAndWritesNothing) {
    const fs::path dir = root / "chess";
    platform::DataFolderLock first;
    ASSERT_EQ(platform::prepareDataFolder(dir.string(), first), "");
    std::ofstream(dir / ".tmp-Ab12Cd") << "";
    const auto before = namesIn(dir);
    const auto written = fs::last_write_time(dir);
    {
        platform::DataFolderLock second;
        const std::string problem = platform::prepareDataFolder(dir.string(), second);
        EXPECT_NE(problem.find("another copy of the game"), std::string::npos) << problem;
        EXPECT_EQ(second.state(), platform::DataFolderLock::State::HeldByOther);
        EXPECT_EQ(namesIn(dir), before);
        EXPECT_EQ(fs::last_write_time(dir), written);
    }
    EXPECT_EQ(first.state(), platform::DataFolderLock::State::Held);
}

// The data folder deleted while the game runs takes its lock file with it: the writers that make
// the folder again take the lock again, so a copy started after is still held off.
TEST_F(DataFolder, TheLockIsTakenAgainWhenTheWritersRemakeTheFolder) {
    const fs::path dir = root / "chess";
    platform::DataFolderLock first;
    ASSERT_EQ(platform::prepareDataFolder(dir.string(), first), "");
    stage::UserDefault store((dir / "UserDefault.sqlite").string());
    store.setStringForKey("settings", "kept");
    store.flush();
    stage::FileWriter writer;
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"the store",
         [&] {
             store.setStringForKey("settings", "again");
             store.flush();
         }},
        {"a game file",
         [&] {
             writer.write(stage::WrittenFile::named((dir / "games").string(), "a.pgn"), "*\n");
             writer.flush();
         }},
    };
    for (const auto& [what, write] : writes) {
        fs::remove_all(dir);
        write();
        ASSERT_TRUE(fs::exists(dir / ".lock")) << what;
        platform::DataFolderLock second;
        std::string problem;
        EXPECT_FALSE(second.take(dir.string(), &problem)) << what;
        EXPECT_EQ(second.state(), platform::DataFolderLock::State::HeldByOther) << what;
    }
}

// What a killed run left between a write and its rename is removed; nothing else is.
TEST_F(DataFolder, TemporaryFilesOfAKilledRunAreRemoved) {
    const fs::path dir = root / "chess";
    fs::create_directories(dir / ".tmp-folder");
    for (const char* name : {"chesspuzzle.db.tmp4242", ".tmp-Xy12Zw", ".write-test-77",
                             "UserDefault.sqlite", "notes.tmp", "game.pgn", "a.tmp12x"})
        std::ofstream(dir / name) << "";
    fs::create_symlink(root / "plain", dir / "game.pgn.tmp99");
    platform::DataFolderLock lock;
    ASSERT_EQ(platform::prepareDataFolder(dir.string(), lock), "");
    const std::vector<std::string> left = {".lock",    ".tmp-folder", "UserDefault.sqlite",
                                           "a.tmp12x", "game.pgn",    "notes.tmp"};
    EXPECT_EQ(namesIn(dir), left);
    EXPECT_TRUE(fs::exists(root / "plain")) << "a link is removed, not what it points to";
}

// The games folder's too: a game file's or a review's temporary file a kill left there.
TEST_F(DataFolder, TemporaryFilesOfAKilledRunAreRemovedFromTheGamesFolder) {
    const fs::path games = root / "chess" / "games";
    fs::create_directories(games);
    for (const char* name : {"2024-05-01_15-30-12_computer.pgn", ".tmp-Qw12Er",
                             "2024-05-01_15-30-12_computer.pgn.tmp4242",
                             "2024-05-01_15-30-12_computer.pgn.review-77", "mine.pgn"})
        std::ofstream(games / name) << "";
    platform::DataFolderLock lock;
    ASSERT_EQ(platform::prepareDataFolder((root / "chess").string(), lock), "");
    EXPECT_EQ(namesIn(games),
              (std::vector<std::string>{"2024-05-01_15-30-12_computer.pgn", "mine.pgn"}));
}

TEST_F(DataFolder, AssetFolder) {
    std::string error;
    const std::string none;
    EXPECT_EQ(platform::resolveAssetsFolder(root.string(), none, &error), root.string());
    EXPECT_EQ(platform::resolveAssetsFolder("", none, &error), CHESS_ASSETS_DIR);
    EXPECT_EQ(platform::resolveAssetsFolder((root / "plain").string(), none, &error), "");
    EXPECT_NE(error.find("plain"), std::string::npos);
}

TEST_F(DataFolder, AnInstalledProgramFindsItsAssetsBesideItWhereverItWasInstalled) {
    std::string error;
    const fs::path prefix = root / "opt" / "somewhere";
    fs::create_directories(prefix / "bin");
    // Not installed: a program without the folder beside it uses the source tree's.
    EXPECT_EQ(platform::resolveAssetsFolder("", (prefix / "bin").string(), &error),
              CHESS_ASSETS_DIR);
    fs::create_directories(prefix / "share" / "chess" / "assets");
    EXPECT_EQ(platform::resolveAssetsFolder("", (prefix / "bin").string(), &error),
              (prefix / "share" / "chess" / "assets").string());
    // --assets still wins.
    EXPECT_EQ(platform::resolveAssetsFolder(root.string(), (prefix / "bin").string(), &error),
              root.string());
    EXPECT_FALSE(platform::runningProgramFolder().empty());
}

} // namespace
