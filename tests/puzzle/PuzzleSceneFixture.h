#pragma once
// The puzzle screen on the headless stage with the real assets, a small puzzle database of its
// own (or the shipped one), and taps on squares and buttons as a finger would.
#include "chess/Fen.h"
#include "editor/Piece.h"
#include "host/PluginHelper.h"
#include "match/ChessClock.h"
#include "puzzle/PuzzleScene.h"
#include "puzzledb/SQLiteHelper.h"
#include "shell/BoardScreenTaps.h"
#include "shell/PopUpHeadlessStage.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/UserDefault.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace puzzletest {

// Black to move d7d5; then Ra8, c8=Q and c8=R all mate. Beside them white can capture (exd4),
// capture en passant (exd6), promote without mate (c8=N) and castle either way.
constexpr const char* RICH_FEN = "6k1/2Pp1ppp/8/4P3/3n4/4P3/8/R3K2R b KQ - 0 1";
constexpr const char* RICH_LINE = "d7d5 a1a8";
// Black to move a5a4; then Qg7 mates and Qg6 stalemates.
constexpr const char* STALEMATE_FEN = "7k/5K2/8/p5Q1/8/P7/8/8 b - - 0 1";
constexpr const char* STALEMATE_LINE = "a5a4 g5g7";
// Shipped puzzles, copied so that a rebuilt database cannot change what the tests play.
constexpr const char* MATE2_FEN = "8/5pk1/R4P1p/7P/pr2P3/Kp6/8/8 b - - 0 61";
constexpr const char* MATE2_LINE = "g7f8 a6a8 b4b8 a8b8";
constexpr const char* MATE3_FEN = "8/5pk1/4n3/1R3NPP/8/2r1B2K/8/b7 b - - 2 52";
constexpr const char* MATE3_LINE = "g7f8 b5b8 c3c8 b8c8 e6d8 c8d8";
// White to move: the user plays black from the bottom, and mates by promoting to a queen.
constexpr const char* PROMOTION_FEN = "8/6k1/8/8/6p1/6P1/5pKP/8 w - - 0 61";
constexpr const char* PROMOTION_LINE = "g2h1 f2f1q";
constexpr const char* FIXTURE_DB = "puzzle-fixture.db";

class PuzzleSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        folder = testsupport::scratchFolder("puzzle-scene") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        stage::UserDefault::getInstance()->setFilePath(folder + "store.sqlite");
        user = UserModel::getInstance();
        user->setLanguage(LANG_ENGLISH);
        user->setIsTablet(false);
        user->setGameMode(MODE_PUZZLE);
        user->setPuzzleTheme(1);
        user->setPuzzle(1);
        user->setPuzzles_win(std::vector<std::vector<bool>>(5));
        user->setPuzzleCompleteCount(0);
        user->setisNextPuzzle(false);
        ChessClock::getInstance()->stopClock();
        ChessClock::getInstance()->resetWithFixedTime();
        PluginHelper::getInstance()->clearCalls();
    }

    void TearDown() override {
        shelltest::showOnly(stage::Scene::create());
        stage::FileUtils* files = stage::FileUtils::getInstance();
        files->setSearchPaths({"image/ui", "image", "image/piece_2", "image/effect", "sounds"});
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db", true);
        stage::UserDefault::getInstance()->setFilePath("");
        std::filesystem::remove_all(folder);
    }

    // A puzzle database of the rows given (theme, number, FEN, line) opened in place of the
    // shipped one.
    struct Row {
        const char* theme;
        int number;
        const char* fen;
        const char* line;
    };
    void useDatabase(const std::vector<Row>& rows) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder + FIXTURE_DB).c_str(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "CREATE TABLE PUZZLE (ID INTEGER PRIMARY KEY, THEME TEXT, THEME_ID INTEGER, "
                     "FEN TEXT, MOVES TEXT)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO PUZZLE (THEME, THEME_ID, FEN, MOVES) VALUES (?,?,?,?)",
                           -1, &insert, nullptr);
        for (const Row& row : rows) {
            sqlite3_bind_text(insert, 1, row.theme, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, row.number);
            sqlite3_bind_text(insert, 3, row.fen, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, row.line, -1, SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
        stage::FileUtils* files = stage::FileUtils::getInstance();
        files->setSearchPaths(
            {folder, "image/ui", "image", "image/piece_2", "image/effect", "sounds"});
        ASSERT_TRUE(SQLiteHelper::getInstance()->openDatabase(FIXTURE_DB, true));
    }

    // The usual fixture. Mate in 1: the rich puzzle as 1, the stalemate as 2, 3 missing, 4 with
    // an illegal line, 5 the promotion, 500 again the rich one. Mate in 2 and 3: one each.
    void useFixturePuzzles() {
        useDatabase({{"mateIn1", 1, RICH_FEN, RICH_LINE},
                     {"mateIn1", 2, STALEMATE_FEN, STALEMATE_LINE},
                     {"mateIn1", 4, RICH_FEN, "d7d5 a1a9"},
                     {"mateIn1", 5, PROMOTION_FEN, PROMOTION_LINE},
                     {"mateIn1", 500, RICH_FEN, RICH_LINE},
                     {"mateIn2", 1, MATE2_FEN, MATE2_LINE},
                     {"mateIn3", 1, MATE3_FEN, MATE3_LINE}});
    }

    PuzzleScene* open(int theme, int number) {
        user->setPuzzleTheme(theme);
        user->setPuzzle(number);
        auto scene = PuzzleScene::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        shelltest::showOnly(scene);
        screen = dynamic_cast<PuzzleScene*>(scene->getChildren().front().get());
        settle();
        return screen;
    }

    board::BoardView* view() const { return screen->getView(); }
    std::vector<std::string> moves() const { return shelltest::uciMoves(*screen); }
    // The move the player is to find now, in UCI; "" when there is none.
    std::string expected() const {
        const auto move = screen->expectedMove();
        return move ? chess::uciText(*move) : "";
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage::Director::getInstance()->runFrame();
    }

    // Frames until nothing moves any more (the virtual clock makes this quick).
    static bool settle() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stage::Director::getInstance()->isIdle()) {
            if (std::chrono::steady_clock::now() > end) return false;
            stage::Director::getInstance()->runFrame();
        }
        return true;
    }

    void tapSquare(const std::string& square) { shelltest::tapSquare(*screen, square); }

    // The user's move by two taps; a promotion letter picks the chooser's piece.
    void play(const std::string& uci) {
        tapSquare(uci.substr(0, 2));
        tapSquare(uci.substr(2, 2));
        if (uci.size() == 5) {
            settle();
            choosePromotion(uci[4]);
        }
        settle();
    }

    void choosePromotion(char letter) { shelltest::choosePromotion(screen, letter); }

    void tapButton(stage::Button* button) {
        shelltest::tap(button);
        frames(2);
    }

    // The pieces as the board shows them, square by square, and whether each stands on its
    // square; then the match's own position.
    std::string position() const {
        std::string out;
        for (int s = 0; s < 64; ++s) {
            const auto square = static_cast<chess::Square>(s);
            out += chess::pieceLetter(view()->shownOn(square));
            stage::Sprite* sprite = view()->pieceOn(square);
            out += !sprite ? '.' : sprite->getPosition() == view()->standing(square) ? '=' : '?';
        }
        return out + " " + chess::writeFen(screen->getMatch()->game().position());
    }

    // Legal targets of the piece on a square the board would take now, as UCI moves.
    std::vector<std::string> targetsOf(const std::string& square) const {
        std::vector<std::string> out;
        for (const std::string& uci : shelltest::enterableMoves(*screen))
            if (uci.substr(0, 2) == square) out.push_back(uci);
        std::sort(out.begin(), out.end());
        return out;
    }

    // How many "Incorrect Move!" messages show: the turn line says it, or not.
    int banners() const {
        stage::Label* line = screen->getSideToMoveLabel();
        return line && line->isVisible() && line->getString() == user->getText("Incorrect Move!");
    }
    stage::Node* hintMarks() const { return view()->picture()->getChildByTag(65535); }
    stage::Node* resultDialog() const { return screen->getChildByName("GAME_FINISH_POPUP"); }
    std::string titleText() const {
        stage::Node* title = screen->getChildByName(PuzzleScene::TITLE_NAME);
        return title ? title->getDisplayText() : "";
    }
    int interstitials() const {
        int n = 0;
        for (const auto& call : PluginHelper::getInstance()->getCalls())
            n += call.method == "showAdmobInterstitial";
        return n;
    }

    UserModel* user = nullptr;
    PuzzleScene* screen = nullptr;
    std::string folder;
};

} // namespace puzzletest
