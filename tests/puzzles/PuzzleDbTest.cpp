// Writing the puzzle database, reading it the way the game does, and verify-puzzles over a
// small database and over a sample of the committed one.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <unistd.h>

#include "puzzle-gen/PuzzleCommands.h"
#include "puzzle-gen/PuzzleDbWriter.h"
#include "puzzle-gen/SqlStatement.h"

using namespace puzzlegen;

namespace {

const TextRows kForgo = {{"rook", "a1a8 a8h8"}, {"pawn", "e2e4"}};
const TextRows kLanguage = {{"Sound", "Âm thanh"}, {"Next", "Tiếp"}};

std::vector<PuzzleRow> soundRows() {
    return {{1, "mateIn1", 1, "1k6/1R6/2K5/3N4/8/8/8/4r3 b - - 36 86", "b8a8 d5b6"},
            {501, "mateIn2", 1, "8/8/8/8/8/r5pk/8/6RK w - - 0 74", "g1g2 a3a1 g2g1 g3g2"},
            {502, "mateIn2", 2, "8/6b1/7p/7k/5K2/2p3P1/6N1/8 b - - 1 60", "g7f6 f4f5 c3c2 g3g4"}};
}

std::string tempDb(const char* name) {
    std::string path = testing::TempDir() + name + std::to_string(getpid()) + ".db";
    std::remove(path.c_str());
    return path;
}

bool haveEngine() {
    return access("/usr/games/stockfish", X_OK) == 0 || access("/usr/bin/stockfish", X_OK) == 0;
}

std::vector<std::string> smallVerify(const std::string& db, const char* sample) {
    return {db,       "--sample",     sample,   "--refute-nodes", "100000", "--prove-nodes",
            "300000", "--eval-nodes", "100000", "--effort-nodes", "500000", "--jobs",
            "2"};
}

TEST(PuzzleDbTest, TheGameFindsRowsByThemeAndNumberText) {
    std::string path = tempDb("written");
    std::string error;
    ASSERT_TRUE(writePuzzleDb(path, soundRows(), kForgo, kLanguage, error)) << error;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    {
        SqlStatement moves(db, "SELECT MOVES FROM PUZZLE WHERE THEME_ID = ? AND THEME = ?");
        moves.bind(1, std::string("2")); // the game binds the number as decimal text
        moves.bind(2, std::string("mateIn2"));
        ASSERT_TRUE(moves.step());
        EXPECT_EQ(moves.text(0), "g7f6 f4f5 c3c2 g3g4");
        SqlStatement count(db, "SELECT COUNT(ID) FROM PUZZLE");
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.integer(0), 3);
        SqlStatement texts(db, "SELECT * from language");
        TextRows read;
        while (texts.step())
            read.emplace_back(texts.text(0), texts.text(1));
        EXPECT_EQ(read, kLanguage);
        SqlStatement forgo(db, "SELECT MOVES FROM FORGO WHERE PIECENAME = ?");
        forgo.bind(1, std::string("rook"));
        ASSERT_TRUE(forgo.step());
        EXPECT_EQ(forgo.text(0), "a1a8 a8h8");
    }
    sqlite3_close(db);
    std::remove(path.c_str());
}

TEST(PuzzleDbTest, ReplacingTheLanguageTableKeepsThePuzzles) {
    std::string path = tempDb("language");
    std::string error;
    ASSERT_TRUE(writePuzzleDb(path, soundRows(), kForgo, kLanguage, error)) << error;
    const TextRows replaced = {{"Undo", "Hoàn tác"}};
    ASSERT_TRUE(replaceLanguageTable(path, replaced, error)) << error;
    std::vector<PuzzleRow> rows;
    ASSERT_TRUE(readPuzzleRows(path, rows, error));
    EXPECT_EQ(rows.size(), 3u);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    {
        SqlStatement texts(db, "SELECT * from language");
        TextRows read;
        while (texts.step())
            read.emplace_back(texts.text(0), texts.text(1));
        EXPECT_EQ(read, replaced);
    }
    sqlite3_close(db);
    EXPECT_FALSE(replaceLanguageTable(path + ".missing", replaced, error));
    std::remove(path.c_str());
}

TEST(PuzzleDbTest, AFailedWriteLeavesTheOldFile) {
    std::string path = tempDb("kept");
    std::string error;
    ASSERT_TRUE(writePuzzleDb(path, soundRows(), kForgo, kLanguage, error));
    std::vector<PuzzleRow> clash = soundRows();
    clash[1].id = clash[0].id; // the second insert fails on the primary key
    EXPECT_FALSE(writePuzzleDb(path, clash, kForgo, kLanguage, error));
    std::vector<PuzzleRow> rows;
    ASSERT_TRUE(readPuzzleRows(path, rows, error));
    EXPECT_EQ(rows.size(), 3u);
    std::remove(path.c_str());
}

TEST(VerifyPuzzlesTest, PassesSoundPuzzlesAndNamesABrokenOne) {
    if (!haveEngine()) {
        GTEST_SKIP() << "no Stockfish on this machine";
    }
    std::string path = tempDb("verify");
    std::string error;
    auto rows = soundRows();
    ASSERT_TRUE(writePuzzleDb(path, rows, kForgo, kLanguage, error));
    testing::internal::CaptureStdout();
    EXPECT_EQ(runVerifyPuzzles(smallVerify(path, "0")), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("3 checked with the engine"), std::string::npos) << out;
    EXPECT_NE(out.find(", 0 faults"), std::string::npos) << out;

    // The knight's first move already mates.
    rows.push_back(
        {503, "mateIn2", 3, "1k6/1R6/2K5/3N4/8/8/8/3r4 b - - 36 86", "b8a8 d5b6 a8b8 b7b8"});
    ASSERT_TRUE(writePuzzleDb(path, rows, kForgo, kLanguage, error));
    testing::internal::CaptureStdout();
    EXPECT_EQ(runVerifyPuzzles(smallVerify(path, "0")), 1);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("fault: mateIn2 3 (ID 503): faster-mate"), std::string::npos) << out;
    std::remove(path.c_str());
}

TEST(VerifyPuzzlesTest, WithoutTheEngineChecksWhatTheRowsShow) {
    std::string path = tempDb("rowsonly");
    std::string error;
    auto rows = soundRows();
    ASSERT_TRUE(writePuzzleDb(path, rows, kForgo, kLanguage, error));
    testing::internal::CaptureStdout();
    EXPECT_EQ(runVerifyPuzzles({path, "--no-engine"}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("0 checked with the engine"), std::string::npos) << out;
    // ...Rg1+ Rf1 Rxf1#: the rook thrown in the way only delays the mate.
    rows.push_back(
        {503, "mateIn2", 3, "5R2/8/8/8/6P1/1k6/p5r1/K7 w - - 4 62", "g4g5 g2g1 f8f1 g1f1"});
    ASSERT_TRUE(writePuzzleDb(path, rows, kForgo, kLanguage, error));
    testing::internal::CaptureStdout();
    EXPECT_EQ(runVerifyPuzzles({path, "--no-engine"}), 1);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("fault: mateIn2 3 (ID 503): padded"), std::string::npos) << out;
    std::remove(path.c_str());
}

TEST(VerifyPuzzlesTest, RefusesWhatIsNoPuzzleDatabase) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runVerifyPuzzles({"/nonexistent/chesspuzzle.db"}), 2);
    EXPECT_EQ(runVerifyPuzzles({}), 2);
    EXPECT_EQ(runVerifyPuzzles({"x.db", "--sample", "many"}), 2);
    testing::internal::GetCapturedStderr();
}

} // namespace
