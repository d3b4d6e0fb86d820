#include "stage/UserDefault.h"
#include "stage/FileUtils.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("userdefault-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "store.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(UserDefaultTest, ValuesSurviveReopening) {
    {
        stage::UserDefault store(path);
        EXPECT_TRUE(store.setStringForKey("SAVE_DATA", "{\"a\":1}"));
        EXPECT_TRUE(store.setStringForKey("other", "x"));
        EXPECT_TRUE(store.setStringForKey("other", "y"));
    }
    stage::UserDefault reopened(path);
    EXPECT_EQ(reopened.getStringForKey("SAVE_DATA", "none"), "{\"a\":1}");
    EXPECT_EQ(reopened.getStringForKey("other"), "y");
    EXPECT_EQ(reopened.getStringForKey("missing", "fallback"), "fallback");
    reopened.deleteValueForKey("other");
    EXPECT_EQ(reopened.getStringForKey("other", "gone"), "gone");
}

TEST_F(UserDefaultTest, KeysAndValuesAreTakenAsData) {
    stage::UserDefault store(path);
    const std::string tricky = "it's'); DROP TABLE data; --";
    const std::string bytes("a\0b\"\n\xff", 6);
    EXPECT_TRUE(store.setStringForKey(tricky, bytes));
    EXPECT_TRUE(store.setStringForKey("empty", ""));
    EXPECT_EQ(store.getStringForKey(tricky), bytes);
    EXPECT_EQ(store.getStringForKey("empty", "default"), "");
    EXPECT_EQ(store.getStringForKey("it's", "absent"), "absent");
}

TEST_F(UserDefaultTest, EmptyPathKeepsTheStoreInMemory) {
    stage::UserDefault store("");
    EXPECT_TRUE(store.setStringForKey("k", "v"));
    EXPECT_EQ(store.getStringForKey("k"), "v");
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(UserDefaultTest, DamagedFileIsMovedAsideAndTheStoreStartsAfresh) {
    std::ofstream(path, std::ios::binary) << std::string(4096, 'Z');
    stage::UserDefault store(path);
    EXPECT_EQ(store.getStringForKey("SAVE_DATA", "default"), "default");
    EXPECT_TRUE(store.setStringForKey("SAVE_DATA", "new"));
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_TRUE(store.takeDamagedStore());
    EXPECT_FALSE(store.takeDamagedStore()) << "told once";
    store.flush();
    stage::UserDefault reopened(path);
    EXPECT_EQ(reopened.getStringForKey("SAVE_DATA"), "new");
}

// A file whose first page is sound but a later one is not opens, and would then refuse every
// save of every run: it is moved aside and rebuilt from the values that can still be read.
TEST_F(UserDefaultTest, AFileDamagedPastItsFirstPageIsRebuiltFromWhatCanBeRead) {
    constexpr int KEYS = 300;
    {
        stage::UserDefault store(path);
        for (int i = 0; i < KEYS; ++i)
            store.setStringForKey("key-" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    const std::uintmax_t size = fs::file_size(path);
    ASSERT_GT(size, 8u * 4096) << "the values fill several pages";
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(size / 4096 / 2 * 4096));
        file << std::string(4096, 'Z');
    }
    stage::UserDefault store(path);
    int kept = 0;
    for (int i = 0; i < KEYS; ++i)
        kept += store.getStringForKey("key-" + std::to_string(i)) == std::string(200, 'a' + i % 26);
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_TRUE(store.takeDamagedStore());
    EXPECT_GT(kept, KEYS / 2) << "only the damaged page's values are lost";
    EXPECT_TRUE(store.setStringForKey("SAVE_DATA", "after"));
    store.flush();
    EXPECT_TRUE(store.canSave());
    stage::UserDefault reopened(path);
    EXPECT_EQ(reopened.getStringForKey("SAVE_DATA"), "after");
    EXPECT_EQ(reopened.getStringForKey("key-0"), std::string(200, 'a'));
    EXPECT_FALSE(reopened.takeDamagedStore()) << "the rebuilt file is sound";
}

// The data folder removed while the game runs: the next save makes it again with every value
// the open store holds, not only the new one.
TEST_F(UserDefaultTest, AStoreDeletedWithItsFolderIsWrittenAgainWhole) {
    const std::string inner = (dir / "data" / "UserDefault.sqlite").string();
    fs::create_directories(dir / "data");
    stage::UserDefault store(inner);
    store.setStringForKey("settings", "kept");
    store.setStringForKey("puzzles", "12");
    store.flush();
    fs::remove_all(dir / "data");
    EXPECT_TRUE(store.setStringForKey("game", "e2e4"));
    store.flush();
    EXPECT_TRUE(store.canSave());
    EXPECT_FALSE(store.takeDamagedStore()) << "a deleted store is not a damaged one";
    ASSERT_TRUE(fs::exists(inner));
    EXPECT_EQ(fs::status(dir / "data").permissions() & fs::perms::all, fs::perms::owner_all);
    stage::UserDefault reopened(inner);
    EXPECT_EQ(reopened.getStringForKey("settings"), "kept");
    EXPECT_EQ(reopened.getStringForKey("puzzles"), "12");
    EXPECT_EQ(reopened.getStringForKey("game"), "e2e4");
}

TEST_F(UserDefaultTest, UnwritableLocationGivesDefaultsAndFailedWrites) {
    stage::UserDefault store((dir / "no-such-folder" / "store.sqlite").string());
    EXPECT_FALSE(store.setStringForKey("k", "v"));
    EXPECT_EQ(store.getStringForKey("k", "default"), "default");
}

TEST_F(UserDefaultTest, SwitchingFilesReadsTheNewFile) {
    std::string other = (dir / "other.sqlite").string();
    stage::UserDefault store(path);
    store.setStringForKey("k", "first");
    store.setFilePath(other);
    EXPECT_EQ(store.getStringForKey("k", "none"), "none");
    store.setStringForKey("k", "second");
    store.setFilePath(path);
    EXPECT_EQ(store.getStringForKey("k"), "first");
}

TEST_F(UserDefaultTest, SharedStoreLivesInTheWritableFolder) {
    if (!stage::UserDefault::getInstance()->getFilePath().empty())
        GTEST_SKIP() << "the shared store was opened earlier in this process";
    // A child opens the shared store, so this process keeps its own untouched.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        stage::FileUtils::getInstance()->setWritablePath(dir.string());
        bool ok = stage::UserDefault::getInstance()->setStringForKey("SAVE_DATA", "shared");
        stage::UserDefault::getInstance()->flush();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    stage::UserDefault store((dir / "UserDefault.sqlite").string());
    EXPECT_EQ(store.getStringForKey("SAVE_DATA"), "shared");
}

// A record of `size` characters that says what it is, so a torn write would show.
std::string record(int serial, size_t size) {
    std::string head = "record-" + std::to_string(serial) + ":";
    return head + std::string(size - head.size(), char('a' + serial % 26));
}

bool isWholeRecord(const std::string& value, size_t size) {
    size_t colon = value.find(':');
    if (value.size() != size || colon == std::string::npos) return false;
    int serial = std::stoi(value.substr(7, colon - 7));
    return value == record(serial, size);
}

TEST_F(UserDefaultTest, KillDuringWritesLeavesTheLastCompleteRecord) {
    const size_t size = 256 * 1024;
    for (int round = 0; round < 4; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            alarm(30); // never outlives a parent that stopped early
            stage::UserDefault store(path);
            for (int serial = 0; serial < 100000; ++serial) {
                store.setStringForKey("SAVE_DATA", record(serial, size));
                // From here on a complete record is on disk.
                if (serial == 2) {
                    store.flush();
                    (void)!write(ready[1], "r", 1);
                }
            }
            _exit(0);
        }
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        usleep(useconds_t(3000 * (round + 1)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        stage::UserDefault store(path);
        std::string value = store.getStringForKey("SAVE_DATA");
        EXPECT_TRUE(isWholeRecord(value, size)) << "round " << round << ": " << value.size();
    }
}

TEST_F(UserDefaultTest, AWriteIsReadBackAtOnceAndOnDiskAfterFlush) {
    stage::UserDefault store(path);
    for (int i = 0; i < 50; ++i)
        store.setStringForKey("SAVE_DATA", "value " + std::to_string(i));
    store.deleteValueForKey("gone");
    EXPECT_EQ(store.getStringForKey("SAVE_DATA"), "value 49");
    store.flush();
    stage::UserDefault other(path);
    EXPECT_EQ(other.getStringForKey("SAVE_DATA"), "value 49");
}

// The store journals in a side file that is empty between saves: a small disk is not filled
// by a log, and there is no shared-memory file.
TEST_F(UserDefaultTest, BetweenSavesTheSideFilesAreEmpty) {
    {
        stage::UserDefault store(path);
        for (int i = 0; i < 200; ++i)
            store.setStringForKey("SAVE_DATA", std::string(8000, char('a' + i % 26)));
        store.flush();
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().string() != path) {
                EXPECT_EQ(fs::file_size(entry.path()), 0u) << entry.path();
            }
        EXPECT_FALSE(fs::exists(path + "-shm"));
    }
    EXPECT_LT(fs::file_size(path), 64u * 1024);
}

TEST_F(UserDefaultTest, AReadOnlyStoreGivesItsValuesAndSaysOnceThatItCannotSave) {
    {
        stage::UserDefault store(path);
        store.setStringForKey("SAVE_DATA", "saved game");
    }
    stage::UserDefault store(path);
    store.setReadOnly(true);
    EXPECT_EQ(store.getStringForKey("SAVE_DATA"), "saved game");
    EXPECT_FALSE(store.canSave());
    EXPECT_FALSE(store.setStringForKey("SAVE_DATA", "new"));
    EXPECT_EQ(store.getStringForKey("SAVE_DATA"), "saved game");
    EXPECT_TRUE(store.takeSaveProblem());
    EXPECT_FALSE(store.takeSaveProblem()) << "said once";
}

// A disk that fills up (a file size limit stands in for it): the failed save is kept for this
// run, the last complete one stays on disk, and the problem is told.
TEST_F(UserDefaultTest, AFullDiskKeepsTheLastCompleteSave) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        stage::UserDefault store(path);
        store.setStringForKey("SAVE_DATA", "small");
        store.flush();
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        store.setStringForKey("SAVE_DATA", std::string(512 * 1024, 'x'));
        store.flush();
        const bool kept = store.getStringForKey("SAVE_DATA").size() == 512 * 1024;
        const bool told = !store.canSave() && store.takeSaveProblem();
        _exit(kept && told ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    stage::UserDefault store(path);
    EXPECT_EQ(store.getStringForKey("SAVE_DATA"), "small");
}

TEST_F(UserDefaultTest, AValueIsSizedAndCopiedToAFileWithoutBeingRead) {
    const std::string bytes = std::string("a\0b", 3) + std::string(200000, 'z') + "\xff";
    {
        stage::UserDefault store(path);
        store.setStringForKey("big", bytes);
        // Queued, not yet read from the file.
        EXPECT_EQ(store.getSizeForKey("big"), bytes.size());
    }
    stage::UserDefault store(path);
    EXPECT_EQ(store.getSizeForKey("big"), bytes.size());
    EXPECT_EQ(store.getSizeForKey("missing"), std::nullopt);
    EXPECT_EQ(store.getStringForKey("big"), bytes);
    const std::string copy = (dir / "copy").string();
    ASSERT_TRUE(store.copyValueToFile("big", copy));
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_FALSE(store.copyValueToFile("missing", (dir / "none").string()));
    EXPECT_FALSE(fs::exists(dir / "none"));
    EXPECT_FALSE(fs::exists(dir / "none.partial"));
    store.deleteValueForKey("big");
    EXPECT_EQ(store.getSizeForKey("big"), std::nullopt);
}

// The game asks the record's size at every save: the answer must not wait for the writer, which
// here waits for another program's lock on the file (up to its busy time-out, then fails).
TEST_F(UserDefaultTest, AStoredValuesSizeIsKnownWhileTheWriterWaitsForTheFile) {
    const std::string record(5000, 'r');
    {
        stage::UserDefault store(path);
        store.setStringForKey("record", record);
    }
    for (bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "size read from the file" : "size of the value written");
        stage::UserDefault store(path);
        if (reopened) {
            ASSERT_EQ(store.getSizeForKey("record"), record.size());
        } else {
            store.setStringForKey("record", record);
            store.flush();
        }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.setStringForKey("other", "x");
        EXPECT_EQ(store.getSizeForKey("record"), record.size());
        EXPECT_EQ(store.getSizeForKey("other"), 1u);
        // Released before the writer gives up: its write goes through.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        store.flush();
        EXPECT_TRUE(store.canSave());
    }
}

} // namespace
