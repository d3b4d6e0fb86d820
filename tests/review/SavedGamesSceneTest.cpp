#include "ReviewSceneTestSupport.h"

#include "analysis/ReviewFile.h"
#include "review/SavedGameFiles.h"
#include "review/SavedGamesScene.h"
#include "shell/ConfirmPopUp.h"
#include "stage/Clipboard.h"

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
    EXPECT_TRUE(listShows("2024.05.01 10:00   1-0   4 moves"));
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
    stage::Node* row = shelltest::findByText(list, "2024.05.01 10:00   1-0   4 moves");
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

// A file of several games is one row of the folder's list that opens the list of its games, each
// of which opens; the file itself is only read.
TEST_F(SavedGamesFixture, EveryGameOfAFileOfSeveralIsListedAndOpens) {
    const std::string text =
        std::string(SCHOLARS_MATE_PGN) +
        "\n[Event \"Second\"]\n[White \"Ann\"]\n[Black \"Bo\"]\n"
        "[Time \"19:05:00\"]\n\n1. d4 0-1\n\n[Event \"Third\"]\n\n1. e4 Ke7 *\n";
    const std::string path = writeGame("club.pgn", text);
    const review::SavedGame file = review::describeSavedGame(path);
    EXPECT_EQ(file.games, 3u);
    const std::vector<review::SavedGame> games = review::describeGamesOfFile(path);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[1].index, 1u);
    EXPECT_EQ(games[1].white, "Ann");
    EXPECT_EQ(games[1].time, "19:05");
    EXPECT_EQ(games[1].moves, 1u);
    EXPECT_FALSE(games[2].readable());
    ASSERT_NE(openList(), nullptr);
    EXPECT_TRUE(listShows("club.pgn"));
    stage::Node* row = shelltest::findByText(list, "club.pgn");
    ASSERT_NE(row, nullptr);
    shelltest::tap(row);
    frames(2);
    stage::Director* director = stage::Director::getInstance();
    auto* inner =
        dynamic_cast<SavedGamesScene*>(director->getRunningScene()->getChildren().front().get());
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->isFileList());
    EXPECT_EQ(inner->gameCount(), 3u);
    list = inner;
    EXPECT_TRUE(listShows("Ann – Bo"));
    EXPECT_TRUE(listShows("? 19:05   0-1   1 move"));
    EXPECT_TRUE(listShows("This game cannot be read."));
    shelltest::tap(shelltest::findByText(list, "Ann – Bo"));
    frames(2);
    auto* review =
        dynamic_cast<ReviewScene*>(director->getRunningScene()->getChildren().front().get());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->getReview().plies(), 1u);
    EXPECT_EQ(readWhole(path), text);
}

// Copy PGN puts the game's own text on the clipboard, as its file has it.
TEST_F(SavedGamesFixture, CopyPgnCopiesTheGameAsItsFileHasIt) {
    const std::string second = "[Event \"Second\"]\n\n1. d4 {fine} $1 0-1";
    const std::string path = writeGame("club.pgn", std::string(SCHOLARS_MATE_PGN) + "\n" + second);
    ASSERT_NE(openList(), nullptr);
    list->copyGame(review::describeGamesOfFile(path)[1]);
    EXPECT_EQ(stage::Clipboard::getInstance()->getText(), second + "\n");
}

// A delete asks first and says what goes: nothing goes on "No", the file on "Yes"; a file from
// elsewhere is named as such.
TEST_F(SavedGamesFixture, ADeleteAsksFirstAndSaysWhenTheFileIsFromElsewhere) {
    const std::string own = writeGame("2024-05-01_10-00-00_two-players.pgn", SCHOLARS_MATE_PGN);
    const std::string other = writeGame("from-elsewhere.pgn", SCHOLARS_MATE_PGN);
    ASSERT_NE(openList(), nullptr);
    const auto question = [&] {
        for (const auto& child : list->getChildren())
            if (auto* popUp = dynamic_cast<ConfirmPopUp*>(child.get())) return popUp;
        return static_cast<ConfirmPopUp*>(nullptr);
    };
    list->askToDelete(review::describeSavedGame(other));
    ASSERT_NE(question(), nullptr);
    EXPECT_TRUE(listShows(
        "This file was not written by the game; it is deleted for good: from-elsewhere.pgn"));
    list->onPopUpClose(POPUP_DEFAULT, BTN_NONE);
    EXPECT_TRUE(std::filesystem::exists(other));
    list->askToDelete(review::describeSavedGame(own));
    EXPECT_TRUE(listShows("The game is deleted for good."));
    list->onPopUpClose(POPUP_DEFAULT, BTN_DELETE);
    EXPECT_FALSE(std::filesystem::exists(own));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(list->gameCount(), 1u);
}

// Paste PGN keeps the pasted text as a new game file and opens it; a text with no game says so.
TEST_F(SavedGamesFixture, PastePgnKeepsTheGameAndOpensIt) {
    ASSERT_NE(openList(), nullptr);
    stage::Clipboard::getInstance()->setText("no game here [");
    list->onPasteButton();
    frames(2);
    EXPECT_TRUE(listShows("The clipboard holds no PGN game."));
    stage::Clipboard::getInstance()->setText(std::string("\n  ") + SCHOLARS_MATE_PGN);
    list->onPasteButton();
    frames(2);
    stage::Director* director = stage::Director::getInstance();
    auto* review =
        dynamic_cast<ReviewScene*>(director->getRunningScene()->getChildren().front().get());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->getReview().plies(), 7u);
    const std::vector<std::string> files = review::savedGameFiles(PgnArchive::folder());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files.front().find("_pasted.pgn"), std::string::npos);
}

} // namespace
