// Every completed ply is in the stored record at once, whatever ends the program afterwards, and
// a game that waits for its player writes nothing.
#include "GameSceneTestSupport.h"
#include "stage/FileReplace.h"
#include "stage/FileWriter.h"

#include <atomic>

namespace {

using gametest::GameSceneFixture;

class GameSceneSaveTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        startEngine();
        prepareMode(MODE_TWO_PLAYERS);
    }

    // The record as the next start reads it from the store.
    std::string storedTwoPlayerGame() {
        user->setTwoPlayerStr("not read back");
        user->loadSetting();
        return user->getTwoPlayerStr();
    }
};

TEST_F(GameSceneSaveTest, EachPlyAndEachUndoIsStoredAtOnce) {
    ASSERT_NE(open(), nullptr);
    std::string expected = "0";
    for (const char* move : {"e2e4", "e7e5", "g1f3"}) {
        play(move);
        expected += std::string(move) + ",";
        EXPECT_EQ(storedTwoPlayerGame(), expected) << move;
    }
    game->onUndoButton();
    frames(60);
    EXPECT_EQ(storedTwoPlayerGame(), "0e2e4,e7e5,");
}

TEST_F(GameSceneSaveTest, AGameThatUndoReopensIsSavedAgain) {
    ASSERT_NE(open(), nullptr);
    for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"})
        play(move);
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_EQ(storedTwoPlayerGame(), "");
    game->onUndoButton();
    frames(60);
    EXPECT_FALSE(game->getIsGameFinished());
    EXPECT_EQ(storedTwoPlayerGame(), "0f2f3,e7e5,g2g4,");
    play("d8e7");
    EXPECT_EQ(storedTwoPlayerGame(), "0f2f3,e7e5,g2g4,d8e7,");
    // The background hook, as closing the window fires it, stores the same game.
    game->saveGame();
    EXPECT_EQ(storedTwoPlayerGame(), "0f2f3,e7e5,g2g4,d8e7,");
}

TEST_F(GameSceneSaveTest, UndoAfterTheResultDialogWasClosedStillReopensTheGame) {
    ASSERT_NE(open(), nullptr);
    for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"})
        play(move);
    game->removeChildrenByName("GAME_FINISH_POPUP");
    game->onUndoButton();
    frames(60);
    EXPECT_FALSE(game->getIsGameFinished());
    EXPECT_TRUE(ChessClock::getInstance()->getIsRunning());
    play("b8c6");
    EXPECT_EQ(moves().size(), 4u);
    EXPECT_EQ(storedTwoPlayerGame(), "0f2f3,e7e5,g2g4,b8c6,");
}

// Counts the game files written while it is the writer's disk.
class CountingDisk {
public:
    CountingDisk() {
        stage::FileWriter::Disk disk;
        disk.makeFolders = stage::makeFolders;
        disk.write = [this](const std::string& path, std::string_view data, bool replace,
                            std::string* error) {
            ++writes;
            return replace ? stage::replaceFile(path, data, error)
                           : stage::createNewFile(path, data, error);
        };
        stage::FileWriter::getInstance()->setDisk(disk);
    }
    ~CountingDisk() { stage::FileWriter::getInstance()->setDisk({}); }
    int count() {
        stage::FileWriter::getInstance()->flush();
        return writes.exchange(0);
    }

private:
    std::atomic<int> writes{0};
};

TEST_F(GameSceneSaveTest, AWaitingGameWritesNothingAndEachPlyItsFileOnce) {
    CountingDisk disk;
    ASSERT_NE(open(), nullptr);
    for (const char* move : {"e2e4", "e7e5"})
        play(move);
    disk.count();
    frames(600);
    EXPECT_EQ(disk.count(), 0) << "ten seconds of waiting";
    play("g1f3");
    EXPECT_EQ(disk.count(), 1) << "a ply";
    // Resumed, the game is as it was stored: nothing to write until its next ply.
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(moves().size(), 3u);
    frames(600);
    EXPECT_EQ(disk.count(), 0) << "a resumed game waiting";
    play("b8c6");
    EXPECT_EQ(disk.count(), 1) << "the resumed game's next ply";
}

} // namespace
