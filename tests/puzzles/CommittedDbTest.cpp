// The committed puzzle database: its shape, its ratings and numbering, and a verify-puzzles
// run over a small sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sqlite3.h>
#include <unistd.h>

#include "puzzle-gen/PuzzleCommands.h"
#include "puzzle-gen/PuzzleNumbering.h"
#include "puzzle-gen/PuzzleTable.h"
#include "puzzle-gen/SqlStatement.h"
#include "puzzle-gen/TextTable.h"

using namespace puzzlegen;

namespace {

bool haveEngine() {
    return access("/usr/games/stockfish", X_OK) == 0 || access("/usr/bin/stockfish", X_OK) == 0;
}

const std::string kAsset = std::string(CHESS_SOURCE_DIR) + "/assets/chesspuzzle.db";

TEST(CommittedDbTest, HoldsFiveHundredSoundRowsPerTheme) {
    std::vector<PuzzleRow> rows;
    std::string error;
    ASSERT_TRUE(readPuzzleRows(kAsset, rows, error)) << error;
    std::map<std::string, int> perTheme;
    for (const auto& r : rows)
        ++perTheme[r.theme];
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(perTheme[themeName(n)], 500) << themeName(n);
    for (const auto& f : structuralFaults(rows))
        ADD_FAILURE() << describeRow(rows[f.row]) << ": " << f.fault.detail;
}

TEST(CommittedDbTest, EveryPuzzleIsRatedAndEachThemeRunsUpTheRatings) {
    std::vector<PuzzleRow> rows;
    std::string error;
    ASSERT_TRUE(readPuzzleRows(kAsset, rows, error)) << error;
    std::map<std::string, std::vector<const PuzzleRow*>> byTheme;
    for (const auto& r : rows) {
        EXPECT_GT(r.rating, 0) << describeRow(r);
        byTheme[r.theme].push_back(&r);
    }
    for (auto& [theme, list] : byTheme) {
        std::sort(list.begin(), list.end(), [](auto a, auto b) { return a->number < b->number; });
        for (size_t i = 1; i < list.size(); ++i)
            EXPECT_LE(list[i - 1]->rating, list[i]->rating) << describeRow(*list[i]);
    }
    // The themes overlap: the easier mates of a theme rate below the harder of the one before.
    for (int n = 2; n <= 5; ++n) {
        const auto& shorter = byTheme[themeName(n - 1)];
        const auto& longer = byTheme[themeName(n)];
        ASSERT_FALSE(shorter.empty() || longer.empty());
        EXPECT_LT(longer.front()->rating, shorter.back()->rating) << themeName(n);
    }
}

TEST(CommittedDbTest, KeepsTheColumnsOlderReadersRead) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(kAsset.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> columns;
    {
        SqlStatement s(db, "SELECT name FROM pragma_table_info('PUZZLE') ORDER BY cid");
        while (s.step())
            columns.push_back(s.text(0));
    }
    sqlite3_close(db);
    EXPECT_EQ(columns,
              (std::vector<std::string>{"ID", "THEME", "THEME_ID", "FEN", "MOVES", "RATING"}));
}

TEST(CommittedDbTest, EachKeptPuzzleOfTheLastRenumberingHasOneEarlierAndOneNewNumber) {
    Numbering numbering;
    std::string error;
    ASSERT_TRUE(readNumbering(kAsset, numbering, error)) << error;
    ASSERT_GE(numbering.version, 1);
    std::map<std::string, std::set<int64_t>> earlier, now;
    size_t step = 0;
    for (const auto& r : numbering.steps) {
        if (r.version != numbering.version) continue;
        ++step;
        EXPECT_TRUE(r.earlier >= 1 && r.earlier <= 500 && r.number >= 1 && r.number <= 500);
        EXPECT_TRUE(earlier[r.theme].insert(r.earlier).second) << r.theme << " " << r.earlier;
        EXPECT_TRUE(now[r.theme].insert(r.number).second) << r.theme << " " << r.number;
    }
    EXPECT_GT(step, 0u);
}

TEST(CommittedDbTest, HoldsTheLanguageAndForgoSources) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(kAsset.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto read = [db](const char* sql) {
        TextRows rows;
        SqlStatement s(db, sql);
        while (s.step())
            rows.emplace_back(s.text(0), s.text(1));
        return rows;
    };
    TextRows language = read("SELECT * from language");
    TextRows forgo = read("SELECT PIECENAME, MOVES FROM FORGO");
    sqlite3_close(db);
    for (const auto& [file, rows] :
         {std::pair{"language.tsv", language}, std::pair{"forgo.tsv", forgo}}) {
        TextRows source;
        std::vector<std::string> problems;
        ASSERT_TRUE(readTextTable(std::string(CHESS_SOURCE_DIR) + "/tools/puzzles/" + file, source,
                                  problems));
        EXPECT_EQ(rows, source) << file << " and the database differ: run build-db again";
    }
}

TEST(CommittedDbTest, ASampleVerifies) {
    if (!haveEngine()) {
        GTEST_SKIP() << "no Stockfish on this machine";
    }
    testing::internal::CaptureStdout();
    int code =
        runVerifyPuzzles({kAsset, "--sample", "1", "--refute-nodes", "100000", "--prove-nodes",
                          "300000", "--eval-nodes", "100000", "--jobs", "2"});
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
}

} // namespace
