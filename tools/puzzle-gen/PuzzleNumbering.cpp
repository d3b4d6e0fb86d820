#include "puzzle-gen/PuzzleNumbering.h"

#include <map>
#include <sqlite3.h>
#include <tuple>

#include "puzzle-gen/SqlStatement.h"

namespace puzzlegen {

namespace {

using PuzzleKey = std::tuple<std::string, std::string, std::string>; // theme, FEN, moves

bool hasTable(sqlite3* db, const char* name) {
    SqlStatement s(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    s.bind(1, std::string(name));
    return s.step();
}

bool readTables(sqlite3* db, Numbering& numbering) {
    if (hasTable(db, "NUMBERING")) {
        SqlStatement s(db, "SELECT MAX(VERSION) FROM NUMBERING");
        if (!s.valid() || !s.step()) return false;
        numbering.version = static_cast<int>(s.integer(0));
    }
    if (!hasTable(db, "RENUMBERING")) return true;
    SqlStatement s(db, "SELECT VERSION, THEME, EARLIER_ID, THEME_ID FROM RENUMBERING "
                       "ORDER BY VERSION, THEME, THEME_ID");
    while (s.step())
        numbering.steps.push_back(
            {static_cast<int>(s.integer(0)), s.text(1), s.integer(2), s.integer(3)});
    return s.valid() && s.done();
}

} // namespace

bool readNumbering(const std::string& path, Numbering& numbering, std::string& error) {
    numbering = {};
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              readTables(db, numbering);
    if (!ok) error = path + ": cannot read its numbering: " + (db ? sqlite3_errmsg(db) : "");
    sqlite3_close(db);
    return ok;
}

Numbering nextNumbering(const std::vector<PuzzleRow>& earlierRows, const Numbering& earlier,
                        const std::vector<PuzzleRow>& now) {
    std::map<PuzzleKey, int64_t> before;
    for (const auto& r : earlierRows)
        before[{r.theme, r.fen, r.moves}] = r.number;
    bool same = earlierRows.size() == now.size();
    std::vector<Renumbered> step;
    for (const auto& r : now) {
        auto it = before.find({r.theme, r.fen, r.moves});
        same = same && it != before.end() && it->second == r.number;
        if (it != before.end())
            step.push_back({earlier.version + 1, r.theme, it->second, r.number});
    }
    if (same) return earlier;
    Numbering next = earlier;
    next.version = earlier.version + 1;
    next.steps.insert(next.steps.end(), step.begin(), step.end());
    return next;
}

} // namespace puzzlegen
