#include "puzzle-gen/WorkDb.h"

#include <sqlite3.h>

#include "puzzle-gen/SqlStatement.h"

namespace puzzlegen {

std::string positionKey(const std::string& fen) {
    size_t at = 0;
    for (int field = 0; field < 4 && at != std::string::npos; ++field) {
        at = fen.find(' ', at + (field ? 1 : 0));
    }
    return at == std::string::npos ? fen : fen.substr(0, at);
}

WorkDb::~WorkDb() {
    if (db_) sqlite3_close(db_);
}

bool WorkDb::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool WorkDb::open(const std::string& path, std::string& error) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "cannot open " + path;
        return false;
    }
    sqlite3_busy_timeout(db_, 10000);
    bool ok = exec("PRAGMA journal_mode=WAL") &&
              exec("CREATE TABLE IF NOT EXISTS candidates(id INTEGER PRIMARY KEY, source TEXT, seq "
                   "INTEGER,"
                   " ply INTEGER, game TEXT, theme INTEGER, fen TEXT, moves TEXT, solver_key TEXT,"
                   " effort INTEGER, status TEXT, faults TEXT)") &&
              exec("CREATE INDEX IF NOT EXISTS candidates_theme ON candidates(theme, status)") &&
              exec("CREATE TABLE IF NOT EXISTS games(game INTEGER PRIMARY KEY, moves TEXT, found "
                   "INTEGER)") &&
              exec("CREATE TABLE IF NOT EXISTS measures(fen TEXT, moves TEXT, engine TEXT, "
                   "standing INTEGER, effort INTEGER, PRIMARY KEY(fen, moves, engine))");
    if (!ok) error = sqlite3_errmsg(db_);
    return ok;
}

bool WorkDb::hasSeed(int64_t seq) {
    std::lock_guard<std::mutex> lock(mutex_);
    SqlStatement s(db_, "SELECT 1 FROM candidates WHERE source = 'seed' AND seq = ?");
    s.bind(1, seq);
    return s.step();
}

std::vector<std::string> WorkDb::gameStarts(const std::string& game) {
    std::vector<std::string> fens;
    if (game.empty()) return fens;
    std::lock_guard<std::mutex> lock(mutex_);
    SqlStatement s(db_, "SELECT fen FROM candidates WHERE status = 'ok' AND game = ?");
    s.bind(1, game);
    while (s.step())
        fens.push_back(s.text(0));
    return fens;
}

void WorkDb::record(Candidate c) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (c.status == "ok") {
        SqlStatement dup(db_, "SELECT 1 FROM candidates WHERE status = 'ok' AND (fen LIKE ? || ' "
                              "%' OR solver_key = ?)");
        dup.bind(1, positionKey(c.fen));
        dup.bind(2, c.solverKey);
        if (dup.step()) c.status = "duplicate";
    }
    SqlStatement s(db_, "INSERT INTO candidates(source, seq, ply, game, theme, fen, moves, "
                        "solver_key, effort, status, faults)"
                        " VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    s.bind(1, c.source);
    s.bind(2, c.seq);
    s.bind(3, static_cast<int64_t>(c.ply));
    s.bind(4, c.game);
    s.bind(5, static_cast<int64_t>(c.theme));
    s.bind(6, c.fen);
    s.bind(7, c.moves);
    s.bind(8, c.solverKey);
    s.bind(9, static_cast<int64_t>(c.effort));
    s.bind(10, c.status);
    s.bind(11, c.faults);
    s.step();
}

void WorkDb::reject(const std::string& fen, const std::string& moves, const std::string& faults) {
    std::lock_guard<std::mutex> lock(mutex_);
    SqlStatement s(db_, "UPDATE candidates SET status = 'rejected', faults = ? WHERE status = 'ok' "
                        "AND fen = ? AND moves = ?");
    s.bind(1, faults);
    s.bind(2, fen);
    s.bind(3, moves);
    s.step();
}

int WorkDb::countOk(int theme) {
    std::lock_guard<std::mutex> lock(mutex_);
    SqlStatement s(db_, "SELECT COUNT(*) FROM candidates WHERE theme = ? AND status = 'ok'");
    s.bind(1, static_cast<int64_t>(theme));
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

std::vector<Candidate> WorkDb::okCandidates(int theme) {
    std::lock_guard<std::mutex> lock(mutex_);
    SqlStatement s(
        db_, "SELECT source, seq, ply, game, fen, moves, solver_key, effort FROM candidates"
             " WHERE theme = ? AND status = 'ok' ORDER BY source <> 'db', source DESC, seq, ply");
    s.bind(1, static_cast<int64_t>(theme));
    std::vector<Candidate> out;
    while (s.step()) {
        Candidate c;
        c.source = s.text(0);
        c.seq = s.integer(1);
        c.ply = static_cast<int>(s.integer(2));
        c.game = s.text(3);
        c.theme = theme;
        c.fen = s.text(4);
        c.moves = s.text(5);
        c.solverKey = s.text(6);
        c.effort = static_cast<uint64_t>(s.integer(7));
        c.status = "ok";
        out.push_back(c);
    }
    return out;
}

std::map<std::pair<std::string, std::string>, Measures> WorkDb::measures() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<std::pair<std::string, std::string>, Measures> out;
    SqlStatement s(db_, "SELECT a.fen, a.moves, a.effort, b.effort, a.standing, b.standing FROM "
                        "measures a JOIN measures b ON a.fen = b.fen AND a.moves = b.moves "
                        "WHERE a.engine = 'stockfish' AND b.engine = 'ethereal'");
    while (s.step()) {
        Measures& m = out[{s.text(0), s.text(1)}];
        m.efforts = !s.text(2).empty() && !s.text(3).empty();
        m.effort = static_cast<uint64_t>(s.integer(2));
        m.secondEffort = static_cast<uint64_t>(s.integer(3));
        m.standings = !s.text(4).empty() && !s.text(5).empty();
        m.standing = static_cast<int>(s.integer(4));
        m.secondStanding = static_cast<int>(s.integer(5));
    }
    return out;
}

bool WorkDb::gameDone(int64_t game) {
    std::lock_guard<std::mutex> lock(mutex_);
    SqlStatement s(db_, "SELECT 1 FROM games WHERE game = ?");
    s.bind(1, game);
    return s.step();
}

void WorkDb::markGame(int64_t game, const std::string& moves, int found) {
    std::lock_guard<std::mutex> lock(mutex_);
    SqlStatement s(db_, "INSERT OR REPLACE INTO games(game, moves, found) VALUES(?,?,?)");
    s.bind(1, game);
    s.bind(2, moves);
    s.bind(3, static_cast<int64_t>(found));
    s.step();
}

int64_t WorkDb::gamesDone() {
    std::lock_guard<std::mutex> lock(mutex_);
    SqlStatement s(db_, "SELECT COUNT(*) FROM games WHERE game >= 0");
    return s.step() ? s.integer(0) : 0;
}

} // namespace puzzlegen
