#include "stage/FileWriter.h"

#include "support/ScratchFolder.h"
#include "support/StalledDisk.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::scratchFolder(
            std::string("writer-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(FileWriterTest, AStalledDiskHoldsUpNoWriterAndTheNewestContentWins) {
    testsupport::StalledDisk disk;
    stage::FileWriter writer(disk.disk());
    auto file = stage::WrittenFile::named(dir, "game.pgn");
    auto other = stage::WrittenFile::named(dir, "other.pgn");
    // The first write reaches the disk and waits there; the next ones queue behind it.
    writer.write(file, "one");
    disk.waitUntilStalled();
    writer.write(file, "two");
    writer.write(other, "x");
    writer.write(file, "three");
    EXPECT_FALSE(writer.idle());
    EXPECT_FALSE(fs::exists(dir + "game.pgn"));
    disk.release();
    writer.flush();
    EXPECT_TRUE(writer.idle());
    EXPECT_EQ(contentOf(dir + "game.pgn"), "three");
    EXPECT_EQ(contentOf(dir + "other.pgn"), "x");
    EXPECT_EQ(disk.writes(), 3) << "\"two\" was replaced before it began";
}

TEST_F(FileWriterTest, ANewFileTakesTheFirstFreeNameAndKeepsIt) {
    stage::FileWriter writer;
    fs::create_directories(dir);
    std::ofstream(dir + "game.pgn") << "someone else's";
    auto first = stage::WrittenFile::unnamed(dir, "game", ".pgn");
    auto second = stage::WrittenFile::unnamed(dir, "game", ".pgn");
    EXPECT_EQ(first->name(), "game.pgn") << "the name asked, until the writer settles it";
    writer.write(first, "a");
    writer.write(second, "b");
    writer.flush();
    EXPECT_EQ(first->name(), "game_2.pgn");
    EXPECT_EQ(second->name(), "game_3.pgn");
    writer.write(first, "a2");
    writer.flush();
    EXPECT_EQ(contentOf(dir + "game.pgn"), "someone else's");
    EXPECT_EQ(contentOf(first->path()), "a2");
    EXPECT_EQ(contentOf(second->path()), "b");
    auto numbered = stage::WrittenFile::unnamed(dir, "game", ".pgn", 7);
    EXPECT_EQ(numbered->name(), "game_7.pgn");
}

TEST_F(FileWriterTest, AFolderDeletedMeanwhileIsMadeAgainAndOneThatCannotBeIsToldOnce) {
    stage::FileWriter writer;
    auto file = stage::WrittenFile::named(dir + "games/", "game.pgn");
    writer.write(file, "1");
    writer.flush();
    fs::remove_all(dir);
    writer.write(file, "2");
    writer.flush();
    EXPECT_EQ(contentOf(dir + "games/game.pgn"), "2");
    EXPECT_EQ(writer.takeProblem(), "");

    fs::remove_all(dir + "games");
    std::ofstream(dir + "games") << "a file where the folder should be";
    writer.write(file, "3");
    writer.flush();
    writer.write(file, "4");
    writer.flush();
    EXPECT_NE(writer.takeProblem().find(dir + "games"), std::string::npos);
    EXPECT_EQ(writer.takeProblem(), "") << "told once";
    fs::remove(dir + "games");
    writer.write(file, "5");
    writer.flush();
    EXPECT_EQ(contentOf(dir + "games/game.pgn"), "5");
}

} // namespace
