// The name of a game's PGN file comes back from the key-value store at the next start; a name
// that is not a plain file of games/ (a path, a way up) is never followed: the
// resumed game gets a new file inside games/ and nothing is written anywhere else.
#include "support/ChessProcess.h"

#include "stage/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ChessProcess;

namespace {

// Every regular file under the folder, by path below it.
std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) out.push_back(fs::relative(entry.path(), folder).string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(GameFileName, AStoredNameOutsideTheGamesFolderIsNeverFollowed) {
    const fs::path root =
        fs::path(testing::TempDir()) / ("chess-game-file-name-" + std::to_string(::getpid()));
    const fs::path outside = root / "outside";
    for (const std::string name :
         {"../escape.pgn", "../../outside/escape.pgn", "sub/folder.pgn", ".."}) {
        fs::remove_all(root);
        const fs::path data = root / "data";
        fs::create_directories(data);
        fs::create_directories(outside);
        const std::vector<std::string> args = {"--headless", "--size", "360x640", "--data-dir",
                                               data.string()};
        {
            ChessProcess chess(args);
            const std::string shown =
                chess.send({"idle 30", "tap-text Two Players", "idle 10", "expect-scene GameScene",
                            "tap-square e2", "tap-square e4", "idle 10"});
            ASSERT_EQ(shown.find("error"), std::string::npos) << shown;
            chess.closeInput();
            ASSERT_EQ(chess.waitForExit(10s), 0) << chess.errors();
        }
        {
            stage::UserDefault store((data / "UserDefault.sqlite").string());
            store.setStringForKey("PGN_FILE_1", name);
            store.flush();
        }
        ChessProcess chess(args);
        const std::string shown =
            chess.send({"idle 30", "tap-text Two Players", "idle 10", "expect-scene GameScene",
                        "tap-square e7", "tap-square e5", "idle 10"});
        ASSERT_EQ(shown.find("error"), std::string::npos) << shown;
        chess.closeInput();
        ASSERT_EQ(chess.waitForExit(10s), 0) << chess.errors();
        EXPECT_TRUE(filesUnder(outside).empty()) << name;
        std::vector<std::string> games;
        for (const std::string& file : filesUnder(data))
            if (file.ends_with(".pgn")) games.push_back(file);
        // The first game's file, and the resumed game's new one beside it.
        ASSERT_EQ(games.size(), 2u) << name;
        for (const std::string& file : games)
            EXPECT_EQ(fs::path(file).parent_path(), "games") << name << ": " << file;
    }
    fs::remove_all(root);
}

} // namespace
