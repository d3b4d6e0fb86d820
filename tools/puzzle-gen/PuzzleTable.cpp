#include "puzzle-gen/PuzzleTable.h"

#include <map>
#include <set>
#include <sqlite3.h>

#include "puzzle-gen/PositionText.h"
#include "puzzle-gen/PuzzleShape.h"
#include "puzzle-gen/SqlStatement.h"
#include "puzzle-gen/WorkDb.h"

namespace puzzlegen {

int themeNumber(const std::string& theme) {
    for (int n = 1; n <= 5; ++n)
        if (theme == themeName(n)) return n;
    return 0;
}

std::string themeName(int mateIn) {
    return "mateIn" + std::to_string(mateIn);
}

bool readPuzzleRows(const std::string& path, std::vector<PuzzleRow>& rows, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + (db ? std::string(": ") + sqlite3_errmsg(db) : "");
        sqlite3_close(db);
        return false;
    }
    bool ok = false;
    for (const char* sql :
         {"SELECT ID, THEME, THEME_ID, FEN, MOVES, RATING FROM PUZZLE ORDER BY ID",
          "SELECT ID, THEME, THEME_ID, FEN, MOVES, 0 FROM PUZZLE ORDER BY ID"}) {
        SqlStatement s(db, sql);
        if (!s.valid()) continue; // a database from before the ratings
        while (s.step())
            rows.push_back({s.integer(0), s.text(1), s.integer(2), s.text(3), s.text(4),
                            static_cast<int>(s.integer(5))});
        ok = s.done();
        break;
    }
    if (!ok) error = path + " has no readable PUZZLE table: " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return ok;
}

std::string describeRow(const PuzzleRow& row) {
    return row.theme + " " + std::to_string(row.number) + " (ID " + std::to_string(row.id) + ")";
}

namespace {

std::string lineProblem(const PuzzleRow& row, int mateIn) {
    if (std::string problem = fenProblem(row.fen); !problem.empty()) return "FEN: " + problem;
    MoveList moves = splitMoves(row.moves);
    if (row.moves != joinMoves(moves)) return "moves must be separated by single spaces";
    if (moves.size() != static_cast<size_t>(2 * mateIn))
        return std::to_string(moves.size()) + " moves for a mate in " + std::to_string(mateIn);
    for (const auto& m : moves)
        if (!wellFormedMove(m)) return "\"" + m + "\" is not a UCI move";
    return "";
}

void numberingFaults(const std::vector<PuzzleRow>& rows, std::vector<RowFault>& faults) {
    std::map<std::string, std::map<int64_t, size_t>> byTheme;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& numbers = byTheme[rows[i].theme];
        if (!numbers.emplace(rows[i].number, i).second)
            faults.push_back(
                {i, {"numbering", "number " + std::to_string(rows[i].number) + " appears twice"}});
    }
    for (const auto& [theme, numbers] : byTheme) {
        int64_t expected = 1;
        for (const auto& [number, index] : numbers) {
            if (number != expected)
                faults.push_back(
                    {index,
                     {"numbering", "numbers jump from " + std::to_string(expected - 1) + " to " +
                                       std::to_string(number)}});
            expected = number + 1;
        }
    }
}

} // namespace

std::vector<RowFault> structuralFaults(const std::vector<PuzzleRow>& rows) {
    std::vector<RowFault> faults;
    std::map<std::string, size_t> positions;
    for (size_t i = 0; i < rows.size(); ++i) {
        int mateIn = themeNumber(rows[i].theme);
        if (mateIn == 0) {
            faults.push_back({i, {"theme", "unknown theme \"" + rows[i].theme + "\""}});
            continue;
        }
        if (std::string problem = lineProblem(rows[i], mateIn); !problem.empty()) {
            faults.push_back({i, {"syntax", problem}});
            continue;
        }
        if (std::string padding = paddingProblem(rows[i].fen, rows[i].moves); !padding.empty())
            faults.push_back({i, {"padded", padding}});
        auto [it, fresh] = positions.emplace(positionKey(rows[i].fen), i);
        if (!fresh)
            faults.push_back(
                {i, {"duplicate", "same start position as " + describeRow(rows[it->second])}});
    }
    numberingFaults(rows, faults);
    return faults;
}

} // namespace puzzlegen
