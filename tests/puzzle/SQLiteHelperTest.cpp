#include "SQLiteHelperFixture.h"
#include "puzzledb/InterfaceTexts.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST_F(SQLiteHelperTest, OpenReadsTheAssetInPlaceAndCountsThePuzzles) {
    makePuzzleDatabase();
    const std::string shipped = fileBytes(assets / "chesspuzzle.db");
    // A copy an earlier version left in the data folder is neither read nor touched.
    std::ofstream(writable / "chesspuzzle.db") << "stale";
    SQLiteHelper db;
    EXPECT_EQ(db.getCount(), -1);
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(db.getCount(), 6);
    EXPECT_EQ(db.getDatabasePath(), (assets / "chesspuzzle.db").string());
    EXPECT_EQ(db.getAnswerStr(1, "mateIn1"), "a2a3 b7b8");
    EXPECT_EQ(fileBytes(writable / "chesspuzzle.db"), "stale");
    EXPECT_EQ(fileBytes(assets / "chesspuzzle.db"), shipped);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(writable)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "nothing is written beside the old copy";
}

TEST_F(SQLiteHelperTest, OpenWithoutTheCountFlagLeavesTheCount) {
    makePuzzleDatabase();
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", false));
    EXPECT_EQ(db.getCount(), -1);
}

struct PuzzleCase {
    const char* name;
    int number;
    std::string theme;
    std::string fen;
    std::string moves;
};

class PuzzleQuery : public SQLiteHelperTest, public ::testing::WithParamInterface<PuzzleCase> {};

TEST_P(PuzzleQuery, FindsTheRowOfThemeAndNumber) {
    const PuzzleCase& c = GetParam();
    makePuzzleDatabase();
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(db.getPuzzleFEN(c.number, c.theme), c.fen);
    EXPECT_EQ(db.getCachePuzzle(), c.number);
    EXPECT_EQ(db.getAnswerStr(c.number, c.theme), c.moves);
    EXPECT_EQ(db.getCacheAnswer(), c.number);
    EXPECT_EQ(db.getAnswerStr(), c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PuzzleQuery,
    ::testing::Values(PuzzleCase{"SecondTheme", 7, "mateIn2", "fen-2-7",
                                 "e2e4 e7e5 d1h5 b8c6 h5f7"},
                      PuzzleCase{"SameNumberOtherTheme", 1, "mateIn1", "fen-1-1", "a2a3 b7b8"},
                      PuzzleCase{"LaterDuplicateWins", 8, "mateIn2", "fen-2-8-new", "new line"},
                      PuzzleCase{"NullColumnsReadEmpty", 1, "mateIn3", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SQLiteHelperTest, NoMatchingRowClearsTheAnswerButKeepsTheLastFen) {
    makePuzzleDatabase();
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(db.getPuzzleFEN(2, "mateIn1"), "fen-1-2");
    EXPECT_EQ(db.getAnswerStr(2, "mateIn1"), "c2c3 d7d8");
    EXPECT_EQ(db.getPuzzleFEN(499, "mateIn1"), "fen-1-2");
    EXPECT_EQ(db.getAnswerStr(499, "mateIn1"), "");
    EXPECT_EQ(db.getCacheAnswer(), 499);
}

TEST_F(SQLiteHelperTest, CallerValuesAreBoundNeverSpliced) {
    makePuzzleDatabase();
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(db.getPuzzleFEN(7, "mateIn2"), "fen-2-7");
    const std::vector<std::string> themes = {"mateIn2' OR '1'='1", "mateIn2\"",
                                             "x'; DROP TABLE PUZZLE; --",
                                             std::string("mateIn2\0", 8)};
    for (const std::string& theme : themes) {
        SCOPED_TRACE(theme);
        EXPECT_EQ(db.getAnswerStr(7, theme), "");
        EXPECT_EQ(db.getForgoStr(theme), "");
    }
    EXPECT_EQ(db.getAnswerStr(7, "mateIn2"), "e2e4 e7e5 d1h5 b8c6 h5f7");
    EXPECT_EQ(db.getForgoStr("knight' OR 1=1 --"), "");
    EXPECT_EQ(db.getForgoStr("knight"), "g1f3 b1c3");
}

TEST_F(SQLiteHelperTest, RatingsOfADatabaseThatHasThem) {
    makeDatabase("chesspuzzle.db",
                 {"CREATE TABLE PUZZLE (ID INTEGER PRIMARY KEY, THEME TEXT, THEME_ID INTEGER, "
                  "FEN TEXT, MOVES TEXT, RATING INTEGER)",
                  "INSERT INTO PUZZLE VALUES (1, 'mateIn1', 1, 'fen-1-1', 'a2a3 b7b8', 712)",
                  "INSERT INTO PUZZLE VALUES (501, 'mateIn2', 1, 'fen-2-1', 'a2a3 b7b8 c2c3 d7d8', "
                  "1480)",
                  "INSERT INTO PUZZLE VALUES (502, 'mateIn2', 2, 'fen-2-2', 'line', NULL)"});
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(db.getPuzzleRating(1, "mateIn1"), 712);
    EXPECT_EQ(db.getPuzzleRating(1, "mateIn2"), 1480);
    EXPECT_EQ(db.getPuzzleRating(2, "mateIn2"), 0) << "a NULL rating reads as none";
    EXPECT_EQ(db.getPuzzleRating(9, "mateIn2"), 0) << "no row, no rating left over";
    EXPECT_EQ(db.getPuzzleRating(1, "mateIn2' OR '1'='1"), 0);
    // The rest of the row reads as before the column was added.
    EXPECT_EQ(db.getPuzzleFEN(1, "mateIn2"), "fen-2-1");
    EXPECT_EQ(db.getAnswerStr(1, "mateIn1"), "a2a3 b7b8");
    EXPECT_EQ(db.getCount(), 3);
}

TEST_F(SQLiteHelperTest, ADatabaseFromBeforeTheRatingsRatesNothing) {
    makePuzzleDatabase();
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(db.getPuzzleRating(7, "mateIn2"), 0);
    EXPECT_EQ(db.getAnswerStr(7, "mateIn2"), "e2e4 e7e5 d1h5 b8c6 h5f7");
}

TEST_F(SQLiteHelperTest, PuzzleByIdAndForgoByName) {
    makePuzzleDatabase();
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(db.getPuzzleStr(3), "e2e4 e7e5 d1h5 b8c6 h5f7");
    EXPECT_EQ(db.getCachePuzzle(), 3);
    // No row: the last value stays, as with the FEN.
    EXPECT_EQ(db.getPuzzleStr(77), "e2e4 e7e5 d1h5 b8c6 h5f7");
    EXPECT_EQ(db.getForgoStr("knight"), "g1f3 b1c3");
    EXPECT_EQ(db.getForgoStr("bishop"), "g1f3 b1c3");
    EXPECT_EQ(db.getMovesStr(), "");
    EXPECT_EQ(db.getThemeStr(), "");
}

TEST_F(SQLiteHelperTest, FailedQueriesEmptyTheirField) {
    makeDatabase("chesspuzzle.db", {"CREATE TABLE other (x TEXT)"});
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(db.getCount(), -1);
    db.setFenStr("previous");
    db.setForgoStr("previous");
    db.setPuzzleStr("previous");
    EXPECT_EQ(db.getPuzzleFEN(1, "mateIn1"), "");
    EXPECT_EQ(db.getAnswerStr(1, "mateIn1"), "");
    EXPECT_EQ(db.getForgoStr("knight"), "");
    EXPECT_EQ(db.getPuzzleStr(1), "");
    EXPECT_EQ(db.getCachePuzzle(), -1);
    EXPECT_EQ(db.getCacheAnswer(), -1);
    InterfaceTexts texts;
    texts.insert("Sound", "kept");
    EXPECT_FALSE(db.readTexts(texts));
    EXPECT_EQ(texts.textOf("Sound"), "kept");
}

TEST_F(SQLiteHelperTest, UnwritableCopyOpensTheAssetInPlace) {
    makePuzzleDatabase();
    stage::FileUtils::getInstance()->setWritablePath((root / "missing" / "folder").string());
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(db.getDatabasePath(), (assets / "chesspuzzle.db").string());
    EXPECT_EQ(db.getCount(), 6);
    EXPECT_EQ(db.getAnswerStr(1, "mateIn1"), "a2a3 b7b8");
}

TEST_F(SQLiteHelperTest, MissingAssetGivesAnEmptyCopyWhereEveryQueryFails) {
    SQLiteHelper db;
    EXPECT_TRUE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(std::filesystem::file_size(writable / "chesspuzzle.db"), 0u);
    EXPECT_EQ(db.getCount(), -1);
    EXPECT_EQ(db.getPuzzleFEN(1, "mateIn1"), "");
    EXPECT_EQ(db.getAnswerStr(1, "mateIn1"), "");
    InterfaceTexts texts;
    EXPECT_FALSE(db.readTexts(texts));
    EXPECT_EQ(texts.textOf("Sound"), "");
}

TEST_F(SQLiteHelperTest, NoDatabaseAtAllFailsEveryQuery) {
    stage::FileUtils::getInstance()->setWritablePath("");
    SQLiteHelper db;
    EXPECT_FALSE(db.openDatabase("chesspuzzle.db", true));
    EXPECT_EQ(db.getDatabasePath(), "");
    db.setFenStr("previous");
    EXPECT_EQ(db.getPuzzleFEN(1, "mateIn1"), "");
    EXPECT_EQ(db.getAnswerStr(1, "mateIn1"), "");
    EXPECT_EQ(db.getForgoStr("knight"), "");
}

TEST_F(SQLiteHelperTest, TextMapFromTheLanguageTable) {
    makePuzzleDatabase();
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    InterfaceTexts texts;
    EXPECT_EQ(texts.textOf("Sound"), "") << "empty before the table is loaded";
    EXPECT_TRUE(db.readTexts(texts));
    EXPECT_EQ(texts.textOf("Tie"), "Hòa!") << "the last row is read too";
    EXPECT_EQ(texts.textOf("Sound"), "Âm thanh");
    EXPECT_EQ(texts.textOf("Next"), "Tiếp theo") << "a later row overwrites";
    EXPECT_EQ(texts.textOf("Missing Key"), "");
    // A key looked up once is in the map with an empty text, so English finds it again.
    EXPECT_EQ(texts.changeLanguage("", LANG_ENGLISH), "Missing Key");
    texts.insert("Mate In 1", "Chiếu hết 1");
    EXPECT_EQ(texts.textOf("Mate In 1"), "Chiếu hết 1");
}

TEST_F(SQLiteHelperTest, ChangeLanguageBothWays) {
    makePuzzleDatabase();
    SQLiteHelper db;
    ASSERT_TRUE(db.openDatabase("chesspuzzle.db", true));
    InterfaceTexts texts;
    ASSERT_TRUE(db.readTexts(texts));
    struct Case {
        std::string text;
        GAME_LANGUAGE target;
        std::string result;
    };
    for (const Case& c :
         {Case{"Sound", LANG_VIETNAMESE, "Âm thanh"}, Case{"Âm thanh", LANG_ENGLISH, "Sound"},
          Case{"Ngôn ngữ", LANG_ENGLISH, "Language"},
          // Two keys share the text: the first in key order.
          Case{"Hòa!", LANG_ENGLISH, "Draw!"}, Case{"no such text", LANG_ENGLISH, ""},
          Case{"Unknown", LANG_VIETNAMESE, ""}})
        EXPECT_EQ(texts.changeLanguage(c.text, c.target), c.result) << c.text;
    for (const std::string key : {"Sound", "Language", "Puzzle"})
        EXPECT_EQ(texts.changeLanguage(texts.changeLanguage(key, LANG_VIETNAMESE), LANG_ENGLISH),
                  key);
}

TEST_F(SQLiteHelperTest, TheSharedHelperOpensThePuzzleDatabase) {
    makePuzzleDatabase();
    SQLiteHelper* db = SQLiteHelper::getInstance();
    EXPECT_EQ(db, SQLiteHelper::getInstance());
    // Only meaningful when this is the first use in the process.
    if (db->getDatabasePath().rfind(writable.string(), 0) == 0) {
        EXPECT_EQ(db->getCount(), 6);
    }
}

} // namespace
