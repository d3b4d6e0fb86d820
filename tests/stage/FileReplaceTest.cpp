#include "stage/FileReplace.h"

#include "support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Whatever the umask lets others see, the player's files and folders are the player's alone.
TEST(FileReplaceTest, FilesAndFoldersAreTheUsersAloneWhateverTheUmask) {
    const std::string dir = testsupport::scratchFolder("replace-umask");
    const mode_t before = ::umask(0);
    const bool made = stage::makeFolders(dir + "a/b");
    const bool replaced = stage::replaceFile(dir + "a/b/replaced.pgn", "1");
    const bool created = stage::createNewFile(dir + "a/b/created.pgn", "2");
    ::umask(before);
    ASSERT_TRUE(made && replaced && created);
    for (const char* folder : {"a", "a/b"})
        EXPECT_EQ(fs::status(dir + folder).permissions() & fs::perms::all, fs::perms::owner_all)
            << folder;
    for (const char* file : {"a/b/replaced.pgn", "a/b/created.pgn"})
        EXPECT_EQ(fs::status(dir + file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << file;
}

} // namespace
