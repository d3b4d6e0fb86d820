#include "puzzledb/SQLiteHelper.h"

#include "puzzledb/InterfaceTexts.h"
#include "puzzledb/PuzzleRecord.h"
#include "stage/FileUtils.h"
#include "stage/Immortal.h"

#include <sqlite3.h>

namespace {

constexpr const char* kCountSql = "SELECT COUNT(ID) FROM PUZZLE";
constexpr const char* kFenSql = "SELECT FEN FROM PUZZLE WHERE THEME_ID = ?1 AND THEME = ?2";
constexpr const char* kMovesSql = "SELECT MOVES FROM PUZZLE WHERE THEME_ID = ?1 AND THEME = ?2";
constexpr const char* kRatingSql = "SELECT RATING FROM PUZZLE WHERE THEME_ID = ?1 AND THEME = ?2";
constexpr const char* kRatedSql = "SELECT THEME, THEME_ID, RATING FROM PUZZLE ORDER BY ID";
constexpr const char* kPuzzleSql = "SELECT MOVES FROM PUZZLE WHERE ID = ?1";
constexpr const char* kNumberingSql = "SELECT MAX(VERSION) FROM NUMBERING";
constexpr const char* kRenumberingSql =
    "SELECT EARLIER_ID, THEME_ID FROM RENUMBERING WHERE VERSION = ?1 AND THEME = ?2";
constexpr const char* kForgoSql = "SELECT MOVES FROM FORGO WHERE PIECENAME = ?1";
constexpr const char* kTextSql = "SELECT * from language";

// The leading decimal digits of a text, 0 when there are none; saturates instead of overflowing.
int leadingNumber(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int>(value);
}

std::string columnText(sqlite3_stmt* stmt, int index) {
    const unsigned char* text = sqlite3_column_text(stmt, index);
    int size = sqlite3_column_bytes(stmt, index);
    return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
}

} // namespace

SQLiteHelper* SQLiteHelper::getInstance() {
    static SQLiteHelper* helper = [] {
        static stage::Immortal<SQLiteHelper> storage;
        storage.get().openDatabase("chesspuzzle.db", true);
        return &storage.get();
    }();
    return helper;
}

SQLiteHelper::~SQLiteHelper() {
    closeDatabase();
}

void SQLiteHelper::closeDatabase() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    dbPath_.clear();
    ratedPuzzles_.clear();
    ratedPuzzlesRead_ = false;
}

bool SQLiteHelper::openReadOnly(const std::string& path) {
    closeDatabase();
    lastResult_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (lastResult_ != SQLITE_OK) {
        closeDatabase();
        return false;
    }
    dbPath_ = path;
    return true;
}

bool SQLiteHelper::isDatabase() {
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr) ==
                  SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    if (!ok) closeDatabase();
    return ok;
}

bool SQLiteHelper::openDatabase(const std::string& fileName, bool count) {
    stage::FileUtils* files = stage::FileUtils::getInstance();
    std::string asset = files->fullPathForFilename(fileName);
    std::string writable = files->getWritablePath();
    // The database is only ever read: where it is installed as a file it is opened there, and
    // copied only where it is not one SQLite can open (an asset packed in an archive).
    bool opened = !asset.empty() && openReadOnly(asset) && isDatabase();
    if (!opened && !writable.empty() && !files->isWritablePathReadOnly()) {
        // Always the shipped file: a fresh copy every start, never half written.
        std::string copy = writable + fileName;
        if (files->writeStringToFile(files->getStringFromFile(fileName), copy))
            opened = openReadOnly(copy);
    }
    if (!opened && !asset.empty()) opened = openReadOnly(asset);
    if (opened && count) runQuery(kCountSql, {}, "COUNT_QUERY");
    return opened;
}

bool SQLiteHelper::runQuery(const std::string& sql, const std::vector<std::string>& params,
                            const std::string& tag) {
    lastSql_ = sql;
    if (!db_) {
        lastResult_ = SQLITE_MISUSE;
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    lastResult_ = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (lastResult_ != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(stmt, int(i + 1), params[i].data(), int(params[i].size()),
                          SQLITE_TRANSIENT);
    Row row;
    while ((lastResult_ = sqlite3_step(stmt)) == SQLITE_ROW) {
        int columns = sqlite3_column_count(stmt);
        row.assign(columns, std::string());
        for (int c = 0; c < columns; ++c)
            row[c] = columnText(stmt, c);
        routeRow(tag, row);
    }
    sqlite3_finalize(stmt);
    if (lastResult_ != SQLITE_DONE) return false;
    lastResult_ = SQLITE_OK;
    return true;
}

void SQLiteHelper::routeRow(const std::string& tag, const Row& row) {
    std::string first = row.empty() ? std::string() : row[0];
    if (tag == "FEN_QUERY") {
        setFenStr(first);
    } else if (tag == "MOVES_QUERY") {
        setAnswerStr(first);
    } else if (tag == "COUNT_QUERY") {
        count = leadingNumber(first);
    } else if (tag == "RATING_QUERY") {
        rating_ = leadingNumber(first);
    } else if (tag == "RATED_QUERY") {
        addRatedPuzzle(row);
    } else if (tag == "NUMBERING_QUERY") {
        numbering_ = leadingNumber(first);
    } else if (tag == "RENUMBERING_QUERY") {
        if (row.size() > 1) renumbering_[leadingNumber(first)] = leadingNumber(row[1]);
    } else if (tag == "FORGO_QUERY") {
        setForgoStr(first);
    } else if (tag == "TEXT_QUERY") {
        if (textsRead_) textsRead_->insert(first, row.size() > 1 ? row[1] : std::string());
    } else {
        setPuzzleStr(first);
    }
}

std::string SQLiteHelper::getAnswerStr(int number, const std::string& theme) {
    setAnswerStr("");
    if (runQuery(kMovesSql, {std::to_string(number), theme}, "MOVES_QUERY"))
        setCacheAnswer(number);
    else
        setAnswerStr("");
    return answerStr;
}

std::string SQLiteHelper::getPuzzleFEN(int number, const std::string& theme) {
    if (runQuery(kFenSql, {std::to_string(number), theme}, "FEN_QUERY"))
        setCachePuzzle(number);
    else
        setFenStr("");
    return fenStr;
}

std::string SQLiteHelper::getPuzzleStr(int id) {
    if (runQuery(kPuzzleSql, {std::to_string(id)}, "puzzle data"))
        setCachePuzzle(id);
    else
        setPuzzleStr("");
    return puzzleStr;
}

int SQLiteHelper::getPuzzleRating(int number, const std::string& theme) {
    rating_ = 0;
    // An older database has no such column: the query fails and the rating stays 0.
    if (!runQuery(kRatingSql, {std::to_string(number), theme}, "RATING_QUERY")) rating_ = 0;
    return rating_;
}

const std::vector<RatedPuzzle>& SQLiteHelper::getRatedPuzzles() {
    if (ratedPuzzlesRead_ || !db_) return ratedPuzzles_;
    ratedPuzzlesRead_ = true;
    if (!runQuery(kRatedSql, {}, "RATED_QUERY")) ratedPuzzles_.clear();
    return ratedPuzzles_;
}

// Only a row of one of the five themes, a number in range and a rating counts.
void SQLiteHelper::addRatedPuzzle(const Row& row) {
    if (row.size() < 3) return;
    RatedPuzzle puzzle;
    for (int theme = 1; theme <= 5; ++theme)
        if (row[0] == puzzleThemeName(theme)) puzzle.theme = theme;
    puzzle.number = leadingNumber(row[1]);
    puzzle.rating = leadingNumber(row[2]);
    if (puzzle.theme > 0 && puzzle.number >= 1 && puzzle.number <= 500 && puzzle.rating > 0)
        ratedPuzzles_.push_back(puzzle);
}

int SQLiteHelper::getNumbering() {
    numbering_ = 0;
    // A database from before the numbering has no such table: version 0.
    if (!runQuery(kNumberingSql, {}, "NUMBERING_QUERY")) numbering_ = 0;
    return numbering_;
}

bool SQLiteHelper::getRenumbering(int version, const std::string& theme, std::map<int, int>& step) {
    renumbering_.clear();
    bool ok = runQuery(kRenumberingSql, {std::to_string(version), theme}, "RENUMBERING_QUERY");
    step = ok ? renumbering_ : std::map<int, int>();
    return ok;
}

std::string SQLiteHelper::getForgoStr(const std::string& pieceName) {
    if (!runQuery(kForgoSql, {pieceName}, "FORGO_QUERY")) setForgoStr("");
    return forgoStr;
}

bool SQLiteHelper::readTexts(InterfaceTexts& texts) {
    textsRead_ = &texts;
    bool ok = runQuery(kTextSql, {}, "TEXT_QUERY");
    textsRead_ = nullptr;
    return ok;
}

void SQLiteHelper::getLanguageData() {
    readTexts(*InterfaceTexts::getInstance());
}
