#include "ReviewSceneTestSupport.h"

#include "analysis/ReviewFile.h"
#include "review/SavedGameFiles.h"
#include "review/SavedGamesScene.h"

#include <filesystem>

using namespace reviewtest;

namespace {

class SavedGamesFixture : public ReviewSceneFixture {
protected:
    SavedGamesScene* openList() {
        auto scene = SavedGamesScene::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        shelltest::showOnly(scene);
        list = dynamic_cast<SavedGamesScene*>(scene->getChildren().front().get());
        return list;
    }
    bool listShows(const std::string& text) const {
        stage::Node* node = shelltest::findByText(list, text);
        return node && node->isEffectivelyVisible();
    }
    SavedGamesScene* list = nullptr;
};

TEST_F(SavedGamesFixture, NoGamesYetIsSaid) {
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(list->gameCount(), 0u);
    EXPECT_TRUE(listShows("No saved games yet."));
}

TEST_F(SavedGamesFixture, GamesComeNewestFirstAPageAtATime) {
    for (int day = 1; day <= 12; ++day) {
        const std::string name = "2024-05-" + std::string(day < 10 ? "0" : "") +
                                 std::to_string(day) + "_10-00-00_two-players.pgn";
        writeGame(name, SCHOLARS_MATE_PGN);
    }
    writeGame("notes.txt", "not a game");
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(list->gameCount(), 12u);
    ASSERT_GT(list->pageCount(), 1u);
    const std::vector<std::string> files = review::savedGameFiles(PgnArchive::folder());
    EXPECT_NE(files.front().find("2024-05-12"), std::string::npos);
    EXPECT_NE(files.back().find("2024-05-01"), std::string::npos);
    EXPECT_TRUE(listShows("Two Players"));
    EXPECT_TRUE(listShows("2024.05.01   1-0   4 moves"));
    list->showPage(list->pageCount() - 1);
    EXPECT_EQ(list->currentPage(), list->pageCount() - 1);
    list->showPage(99);
    EXPECT_EQ(list->currentPage(), list->pageCount() - 1);
}

TEST_F(SavedGamesFixture, AReviewedGameIsMarkedAndAnUnreadableOneSaysSo) {
    writeReviewedGame("2024-05-02_10-00-00_two-players.pgn");
    writeGame("2024-05-01_10-00-00_two-players.pgn", "1. e4 Ke7 *");
    const review::SavedGame reviewed =
        review::describeSavedGame(PgnArchive::folder() + "2024-05-02_10-00-00_two-players.pgn");
    EXPECT_TRUE(reviewed.readable());
    EXPECT_TRUE(reviewed.reviewed);
    EXPECT_EQ(reviewed.moves, 4u);
    EXPECT_EQ(reviewed.result, "1-0");
    ASSERT_NE(openList(), nullptr);
    EXPECT_TRUE(listShows("Reviewed"));
    EXPECT_TRUE(listShows("This game cannot be read."));
}

TEST_F(SavedGamesFixture, ATapOnAGameOpensItsReviewAndBackReturnsToTheList) {
    writeReviewedGame("2024-05-02_10-00-00_computer.pgn");
    ASSERT_NE(openList(), nullptr);
    stage::Node* row = shelltest::findByText(list, "2024.05.01   1-0   4 moves");
    ASSERT_NE(row, nullptr);
    shelltest::tap(row);
    frames(2);
    stage::Director* director = stage::Director::getInstance();
    ASSERT_EQ(director->getSceneStackSize(), 2u);
    auto* review =
        dynamic_cast<ReviewScene*>(director->getRunningScene()->getChildren().front().get());
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->getReview().complete());
    review->onBack();
    frames(2);
    EXPECT_EQ(director->getSceneStackSize(), 1u);
    EXPECT_TRUE(listShows("Reviewed"));
}

// The game's own files come first, newest first by the moment in their names, whatever other
// files the folder holds; those follow, the most recently written first.
TEST_F(SavedGamesFixture, ThePlayersGamesComeFirstNewestFirst) {
    namespace fs = std::filesystem;
    const auto now = fs::file_time_type::clock::now();
    const char* names[] = {"zzz-older.pgn",
                           "zzz-newer.pgn",
                           "2024-05-01_10-00-00_computer.pgn",
                           "2024-05-01_10-00-00_computer_2.pgn",
                           "2024-05-01_10-00-00_computer_10.pgn",
                           "2025-01-01_09-00-00_two-players.pgn",
                           "2024-13-01_10-00-00_chess.pgn"};
    for (const char* name : names)
        writeGame(name, SCHOLARS_MATE_PGN);
    fs::last_write_time(PgnArchive::folder() + "zzz-older.pgn", now - std::chrono::hours(48));
    fs::last_write_time(PgnArchive::folder() + "2024-13-01_10-00-00_chess.pgn",
                        now - std::chrono::hours(24));
    std::vector<std::string> listed;
    for (const std::string& path : review::savedGameFiles(PgnArchive::folder()))
        listed.push_back(path.substr(path.find_last_of('/') + 1));
    const std::vector<std::string> expected = {"2025-01-01_09-00-00_two-players.pgn",
                                               "2024-05-01_10-00-00_computer_10.pgn",
                                               "2024-05-01_10-00-00_computer_2.pgn",
                                               "2024-05-01_10-00-00_computer.pgn",
                                               "zzz-newer.pgn",
                                               "2024-13-01_10-00-00_chess.pgn",
                                               "zzz-older.pgn"};
    EXPECT_EQ(listed, expected);
}

// Every file is read within the list's limits: one that passes a limit is listed with the reason
// and is never read whole.
TEST_F(SavedGamesFixture, AFileOverALimitIsListedWithItsReason) {
    using Problem = review::SavedGame::Problem;
    std::string longGame = "[Event \"Long\"]\n\n";
    for (std::size_t ply = 0; ply < review::MAX_PLIES + 4; ply += 4)
        longGame += "Nf3 Nf6 Ng1 Ng8 ";
    struct Case {
        const char* name;
        std::string text;
        Problem problem;
        const char* shown;
    };
    const Case cases[] = {
        {"2024-05-05_10-00-00_computer.pgn",
         "[White \"" + std::string(1 << 20, 'A') + "\"]\n\n1. e4 *", Problem::LongTags,
         "This game's details are too long to show."},
        {"2024-05-04_10-00-00_computer.pgn",
         std::string(analysis::MAX_GAME_FILE_BYTES + 1, ' ') + "1. e4 *", Problem::TooBig,
         "This game is too big to open."},
        {"2024-05-03_10-00-00_computer.pgn", longGame, Problem::LongGame,
         "This game is too long to show."},
        {"2024-05-02_10-00-00_computer.pgn", "1. e4 Ke7 *", Problem::Unreadable,
         "This game cannot be read."},
        {"freestyle.pgn",
         "[Variant \"Chess960\"]\n[FEN \"nrkbbqrn/pppppppp/8/8/8/8/PPPPPPPP/NRKBBQRN w GBgb - 0 "
         "1\"]\n\n1. g3 *",
         Problem::Variant, "This game is of a chess variant the game does not play."},
    };
    for (const Case& c : cases) {
        const std::string path = writeGame(c.name, c.text);
        EXPECT_EQ(review::describeSavedGame(path).problem, c.problem) << c.name;
    }
    ASSERT_NE(openList(), nullptr);
    for (const Case& c : cases) {
        EXPECT_TRUE(listShows(c.shown)) << c.shown;
        EXPECT_TRUE(listShows(c.name)) << c.name;
    }
}

TEST_F(SavedGamesFixture, ALongNameIsKeptCutAndFitsItsRow) {
    const std::string name = "Tr\u1ea7n " + std::string(400, 'B');
    const std::string path = writeGame("2024-05-01_10-00-00_computer.pgn",
                                       "[White \"" + name + "\"]\n[Black \"C\"]\n\n1. e4 *");
    const review::SavedGame game = review::describeSavedGame(path);
    ASSERT_TRUE(game.readable());
    EXPECT_EQ(game.white, name.substr(0, review::TAG_BYTES));
    ASSERT_NE(openList(), nullptr);
    stage::Node* row = shelltest::findByText(list, name.substr(0, 50) + "…");
    ASSERT_NE(row, nullptr);
    EXPECT_LE(row->getBoundingBox().size.width, list->getContentSize().width);
}

} // namespace
