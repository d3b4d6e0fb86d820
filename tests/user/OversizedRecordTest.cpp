// A record over the size limit is neither read nor written: the stored one is set aside whole
// in a file of the data folder, and the player is told.
#include "UserModelFixture.h"

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> setAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("SAVE_DATA-too-large-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// The stored record with a GAME_STR member that makes it `bytes` long.
const std::string kHead = "{\"isSoundFx\":false,\"GAME_STR\":\"";
const std::string kTail = "\"}";

std::string recordOf(size_t bytes) {
    return kHead + std::string(bytes - kHead.size() - kTail.size(), 'g') + kTail;
}

constexpr size_t kLimit = UserDataController::kMaxRecordBytes;

class OversizedRecordTest : public UserStoreTest {
protected:
    void SetUp() override {
        UserStoreTest::SetUp();
        controller()->takeNotice();
    }
    void storeRecord(const std::string& text) {
        store()->setStringForKey(UserDataController::kStoreKey, text);
        store()->flush();
        // Read back from the file, not from the store's queue.
        store()->setFilePath((dir / "store.sqlite").string());
    }
};

TEST_F(OversizedRecordTest, ARecordAtTheLimitLoadsAndOneByteMoreIsSetAsideWhole) {
    struct Case {
        size_t bytes;
        bool loads;
    };
    for (Case c : {Case{kLimit, true}, Case{kLimit + 1, false}}) {
        SCOPED_TRACE(c.bytes);
        for (const fs::path& old : setAside(dir))
            fs::remove(old);
        const std::string record = recordOf(c.bytes);
        storeRecord(record);
        EXPECT_EQ(store()->getSizeForKey(UserDataController::kStoreKey), c.bytes);
        UserModel model;
        controller()->loadUserLastGame(&model);
        store()->flush();
        if (c.loads) {
            EXPECT_EQ(model.getGameStr().size(), c.bytes - kHead.size() - kTail.size());
            EXPECT_FALSE(model.getIsSoundFx());
            EXPECT_EQ(controller()->takeNotice(), nullptr);
            EXPECT_TRUE(setAside(dir).empty());
            continue;
        }
        // The first-run values, the record whole beside the store and no longer in it.
        EXPECT_EQ(model.getGameStr(), "");
        EXPECT_TRUE(model.getIsSoundFx());
        EXPECT_STREQ(controller()->takeNotice(), UserDataController::kTooLargeToLoad);
        const std::vector<fs::path> files = setAside(dir);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(readWhole(files[0]), record);
        EXPECT_EQ(fs::status(files[0]).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(stored(), "");
        // The game saves afresh from then on.
        controller()->saveUserGame(&model);
        store()->flush();
        EXPECT_EQ(parsed(stored()).getIsSoundFx(), true);
    }
}

TEST_F(OversizedRecordTest, ARecordThatCannotBeSetAsideIsKeptInTheStoreAndNeverSavedOver) {
    // A store in memory has no folder to set the record aside in.
    store()->setFilePath("");
    const std::string record = recordOf(kLimit + 10);
    store()->setStringForKey(UserDataController::kStoreKey, record);
    store()->flush();
    UserModel model;
    controller()->loadUserLastGame(&model);
    EXPECT_STREQ(controller()->takeNotice(), UserDataController::kTooLargeToLoad);
    EXPECT_EQ(model.getGameStr(), "");
    controller()->saveUserGame(&model);
    store()->flush();
    EXPECT_EQ(stored(), record);
}

TEST_F(OversizedRecordTest, ARecordTooLargeToSaveLeavesTheLastOneStored) {
    UserModel model;
    model.setGameMode(MODE_TWO_PLAYERS);
    model.setGameStr("kept");
    controller()->saveUserGame(&model);
    model.setGameStr(std::string(kLimit, 'x'));
    controller()->saveUserGame(&model);
    store()->flush();
    EXPECT_EQ(parsed(stored()).getGameStr(), "kept");
    EXPECT_STREQ(controller()->takeNotice(), UserDataController::kTooLargeToSave);
    EXPECT_EQ(controller()->takeNotice(), nullptr);
}

} // namespace
