#pragma once
#include "match/GameTypes.h"
#include "puzzledb/RatedPuzzle.h"

#include <map>
#include <string>
#include <vector>

class InterfaceTexts;
struct sqlite3;

// The gateway to the read-only puzzle database: puzzle positions and solution lines by theme
// and number, and the rows of the interface text table, opened read-only where it is installed.
// Every caller value is bound, never spliced into SQL. The game uses getInstance(); tests may build
// their own. Main thread only.
class SQLiteHelper {
public:
    // The process-wide helper; the first call opens "chesspuzzle.db" and counts its puzzles.
    static SQLiteHelper* getInstance();

    SQLiteHelper() = default;
    virtual ~SQLiteHelper();
    SQLiteHelper(const SQLiteHelper&) = delete;
    SQLiteHelper& operator=(const SQLiteHelper&) = delete;

    virtual std::string getPuzzleStr() const { return puzzleStr; }
    virtual void setPuzzleStr(const std::string& v) { puzzleStr = v; }
    virtual std::string getAnswerStr() const { return answerStr; }
    virtual void setAnswerStr(const std::string& v) { answerStr = v; }
    virtual std::string getFenStr() const { return fenStr; }
    virtual void setFenStr(const std::string& v) { fenStr = v; }
    virtual std::string getMovesStr() const { return movesStr; }
    virtual void setMovesStr(const std::string& v) { movesStr = v; }
    virtual std::string getThemeStr() const { return themeStr; }
    virtual void setThemeStr(const std::string& v) { themeStr = v; }
    virtual std::string getForgoStr() const { return forgoStr; }
    virtual void setForgoStr(const std::string& v) { forgoStr = v; }
    virtual int getCachePuzzle() const { return cachePuzzle; }
    virtual void setCachePuzzle(int v) { cachePuzzle = v; }
    virtual int getCacheAnswer() const { return cacheAnswer; }
    virtual void setCacheAnswer(int v) { cacheAnswer = v; }

    // Opens the asset `fileName` read-only in place; when SQLite cannot open it there, copies it
    // into the writable folder (through a temporary file and a rename) and opens the copy. A copy
    // an earlier version left in the writable folder is never read. With `count`, counts the
    // PUZZLE rows. False when no database could be opened.
    bool openDatabase(const std::string& fileName, bool count);

    // FEN of puzzle `number` of the theme; the last FEN read when no row matches.
    std::string getPuzzleFEN(int number, const std::string& theme);
    // Solution line of puzzle `number` of the theme; "" when no row matches.
    std::string getAnswerStr(int number, const std::string& theme);
    // MOVES of the PUZZLE row with that ID.
    std::string getPuzzleStr(int id);
    // RATING of puzzle `number` of the theme (its difficulty on the scale of players' puzzle
    // ratings); 0 when no row matches or the database is from before the ratings.
    int getPuzzleRating(int number, const std::string& theme);
    // Every puzzle of the five themes with its rating, read once and kept (the database is
    // read-only); empty for a database from before the ratings or none at all.
    const std::vector<RatedPuzzle>& getRatedPuzzles();
    // MOVES of the FORGO row of that piece name.
    std::string getForgoStr(const std::string& pieceName);
    // The version of the puzzles' numbers (NUMBERING); 0 for a database from before it.
    int getNumbering();
    // The step to numbering `version` for a theme into `step`: each kept puzzle's new number by
    // its number in the version before. False when the table cannot be read.
    bool getRenumbering(int version, const std::string& theme, std::map<int, int>& step);

    // Reads the language table's rows into `texts` (key: English, text: Vietnamese); texts
    // already there stay where the table has no row for them. False when it cannot be read.
    bool readTexts(InterfaceTexts& texts);
    // Fills the interface's texts (InterfaceTexts::getInstance()) from the language table.
    void getLanguageData();

    int getCount() const { return count; }
    void setCount(int v) { count = v; }
    // The path of the open database file; "" when none is open.
    const std::string& getDatabasePath() const { return dbPath_; }
    // The SQLite result code of the last open or query.
    int getLastResult() const { return lastResult_; }

private:
    using Row = std::vector<std::string>;
    // Runs sql with `params` bound as text, handing every row to routeRow; false on failure.
    bool runQuery(const std::string& sql, const std::vector<std::string>& params,
                  const std::string& tag);
    void routeRow(const std::string& tag, const Row& row);
    void addRatedPuzzle(const Row& row);
    bool openReadOnly(const std::string& path);
    // The open file is a database SQLite can read; closes it otherwise.
    bool isDatabase();
    void closeDatabase();

    std::string puzzleStr;
    std::string answerStr;
    std::string fenStr;
    std::string movesStr;
    std::string themeStr;
    std::string forgoStr;
    int cachePuzzle = -1;
    int cacheAnswer = -1;

    sqlite3* db_ = nullptr;
    std::string dbPath_;
    int lastResult_ = 0;
    std::string lastSql_;
    InterfaceTexts* textsRead_ = nullptr;
    int count = -1;
    int rating_ = 0;
    std::vector<RatedPuzzle> ratedPuzzles_;
    bool ratedPuzzlesRead_ = false;
    int numbering_ = 0;
    std::map<int, int> renumbering_;
};
