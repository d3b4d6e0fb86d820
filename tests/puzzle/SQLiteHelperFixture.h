#pragma once
#include "puzzledb/SQLiteHelper.h"
#include "stage/FileUtils.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

// An asset folder and a writable folder of its own for each test; fixture databases are built
// in the asset folder with plain SQL.
class SQLiteHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("sqlitehelper-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        assets = root / "assets";
        writable = root / "data";
        std::filesystem::create_directories(assets);
        std::filesystem::create_directories(writable);
        stage::FileUtils* files = stage::FileUtils::getInstance();
        files->setAssetRoot(assets.string());
        files->setSearchPaths({});
        files->setWritablePath(writable.string());
    }
    void TearDown() override {
        stage::FileUtils::getInstance()->setWritablePath("");
        std::filesystem::remove_all(root);
    }

    // Runs the statements on a new database file in the asset folder.
    void makeDatabase(const std::string& name, std::initializer_list<const char*> statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((assets / name).string().c_str(), &db), SQLITE_OK);
        for (const char* sql : statements)
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    // A small puzzle database: two themes, a duplicate, a NULL, pieces and texts.
    void makePuzzleDatabase(const std::string& name = "chesspuzzle.db") {
        makeDatabase(
            name, {
                      "CREATE TABLE PUZZLE (ID INTEGER PRIMARY KEY, THEME TEXT, THEME_ID INTEGER, "
                      "FEN TEXT, MOVES TEXT)",
                      "INSERT INTO PUZZLE VALUES (1, 'mateIn1', 1, 'fen-1-1', 'a2a3 b7b8')",
                      "INSERT INTO PUZZLE VALUES (2, 'mateIn1', 2, 'fen-1-2', 'c2c3 d7d8')",
                      "INSERT INTO PUZZLE VALUES (3, 'mateIn2', 7, 'fen-2-7', 'e2e4 e7e5 d1h5 b8c6 "
                      "h5f7')",
                      "INSERT INTO PUZZLE VALUES (4, 'mateIn3', 1, NULL, NULL)",
                      "INSERT INTO PUZZLE VALUES (5, 'mateIn2', 8, 'fen-2-8-old', 'old line')",
                      "INSERT INTO PUZZLE VALUES (6, 'mateIn2', 8, 'fen-2-8-new', 'new line')",
                      "CREATE TABLE FORGO (PIECENAME TEXT, MOVES TEXT)",
                      "INSERT INTO FORGO VALUES ('knight', 'g1f3 b1c3')",
                      "CREATE TABLE language (en TEXT, vn TEXT)",
                      "INSERT INTO language VALUES ('Sound', 'Âm thanh')",
                      "INSERT INTO language VALUES ('Language', 'Ngôn ngữ')",
                      "INSERT INTO language VALUES ('Next', 'Tiếp')",
                      "INSERT INTO language VALUES ('Puzzle', 'Câu đố')",
                      "INSERT INTO language VALUES ('Next', 'Tiếp theo')",
                      "INSERT INTO language VALUES ('Draw!', 'Hòa!')",
                      "INSERT INTO language VALUES ('Tie', 'Hòa!')",
                  });
    }

    std::filesystem::path root;
    std::filesystem::path assets;
    std::filesystem::path writable;
};
