#include "puzzle-gen/PuzzleDbWriter.h"

#include <cstdio>
#include <sqlite3.h>

#include "puzzle-gen/SqlStatement.h"

namespace puzzlegen {

namespace {

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool insertRows(sqlite3* db, const char* sql, const TextRows& rows) {
    for (const auto& [first, second] : rows) {
        SqlStatement s(db, sql);
        s.bind(1, first);
        s.bind(2, second);
        s.step();
        if (!s.done()) return false;
    }
    return true;
}

bool insertPuzzles(sqlite3* db, const std::vector<PuzzleRow>& puzzles) {
    for (const auto& p : puzzles) {
        SqlStatement s(db, "INSERT INTO PUZZLE(ID, THEME, THEME_ID, FEN, MOVES, RATING) "
                           "VALUES(?,?,?,?,?,?)");
        s.bind(1, p.id);
        s.bind(2, p.theme);
        s.bind(3, p.number);
        s.bind(4, p.fen);
        s.bind(5, p.moves);
        s.bind(6, static_cast<int64_t>(p.rating));
        s.step();
        if (!s.done()) return false;
    }
    return true;
}

bool insertNumbering(sqlite3* db, const Numbering& numbering) {
    SqlStatement version(db, "INSERT INTO NUMBERING(VERSION) VALUES(?)");
    version.bind(1, static_cast<int64_t>(numbering.version));
    version.step();
    if (!version.done()) return false;
    for (const auto& r : numbering.steps) {
        SqlStatement s(db, "INSERT INTO RENUMBERING(VERSION, THEME, EARLIER_ID, THEME_ID) "
                           "VALUES(?,?,?,?)");
        s.bind(1, static_cast<int64_t>(r.version));
        s.bind(2, r.theme);
        s.bind(3, r.earlier);
        s.bind(4, r.number);
        s.step();
        if (!s.done()) return false;
    }
    return true;
}

bool fill(sqlite3* db, const std::vector<PuzzleRow>& puzzles, const TextRows& forgo,
          const TextRows& language, const Numbering& numbering) {
    return run(db, "BEGIN") &&
           run(db, "CREATE TABLE PUZZLE(ID INTEGER PRIMARY KEY, THEME TEXT NOT NULL, THEME_ID "
                   "INTEGER NOT NULL,"
                   " FEN TEXT NOT NULL, MOVES TEXT NOT NULL, RATING INTEGER NOT NULL DEFAULT 0)") &&
           run(db, "CREATE INDEX PUZZLE_THEME ON PUZZLE(THEME, THEME_ID)") &&
           run(db, "CREATE TABLE FORGO(PIECENAME TEXT NOT NULL, MOVES TEXT NOT NULL)") &&
           run(db, "CREATE TABLE language(ENGLISH TEXT NOT NULL, VIETNAMESE TEXT NOT NULL)") &&
           run(db, "CREATE TABLE NUMBERING(VERSION INTEGER NOT NULL)") &&
           run(db, "CREATE TABLE RENUMBERING(VERSION INTEGER NOT NULL, THEME TEXT NOT NULL, "
                   "EARLIER_ID INTEGER NOT NULL, THEME_ID INTEGER NOT NULL)") &&
           insertPuzzles(db, puzzles) && insertNumbering(db, numbering) &&
           insertRows(db, "INSERT INTO FORGO(PIECENAME, MOVES) VALUES(?,?)", forgo) &&
           insertRows(db, "INSERT INTO language(ENGLISH, VIETNAMESE) VALUES(?,?)", language) &&
           run(db, "COMMIT");
}

} // namespace

bool writePuzzleDb(const std::string& path, const std::vector<PuzzleRow>& puzzles,
                   const TextRows& forgo, const TextRows& language, std::string& error,
                   const Numbering& numbering) {
    std::string temporary = path + ".new";
    std::remove(temporary.c_str());
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(temporary.c_str(), &db) == SQLITE_OK &&
              fill(db, puzzles, forgo, language, numbering) && run(db, "VACUUM");
    if (!ok) error = db ? sqlite3_errmsg(db) : "cannot create " + temporary;
    sqlite3_close(db);
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path;
        ok = false;
    }
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

bool replaceLanguageTable(const std::string& path, const TextRows& language, std::string& error) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              run(db, "BEGIN") && run(db, "DELETE FROM language") &&
              insertRows(db, "INSERT INTO language(ENGLISH, VIETNAMESE) VALUES(?,?)", language) &&
              run(db, "COMMIT") && run(db, "VACUUM");
    if (!ok) error = db ? sqlite3_errmsg(db) : "cannot open " + path;
    sqlite3_close(db);
    return ok;
}

} // namespace puzzlegen
