#pragma once
// The generator's resumable work store (an SQLite file outside the repository): every
// candidate checked, with its verdict, and every self-play game analysed. Thread-safe:
// one connection behind a mutex.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace puzzlegen {

struct Candidate {
    std::string source; // "seed" or "game"
    int64_t seq = 0;    // seed line index or game number
    int ply = -1;       // ply of the defender's move in its game, -1 when unknown
    std::string game;   // game label, for the per-game limits
    int theme = 0;
    std::string fen;
    std::string moves;
    std::string solverKey; // position after the first move (no counters) + solver line
    uint64_t effort = 0;
    int rating = 0;     // set by the selection
    std::string status; // "ok", "rejected", "duplicate"
    std::string faults;
    // A seed whose source already saw the defender lost before its move; never recorded.
    bool knownLost = false;
};

// What the survey (tools/puzzles/survey.py) measured of a candidate with Stockfish and with a
// second, independent engine: the nodes to report the mate, and the defender's standing
// before its move at a deep search (a mate as +-100000).
struct Measures {
    bool efforts = false;
    uint64_t effort = 0;
    uint64_t secondEffort = 0;
    bool standings = false;
    int standing = 0;
    int secondStanding = 0;
};

class WorkDb {
public:
    WorkDb() = default;
    ~WorkDb();
    WorkDb(const WorkDb&) = delete;
    WorkDb& operator=(const WorkDb&) = delete;

    bool open(const std::string& path, std::string& error);

    bool hasSeed(int64_t seq);
    // The start positions of the kept candidates from this game (none for an empty label).
    std::vector<std::string> gameStarts(const std::string& game);
    // Records a candidate; an "ok" one whose position or line is already kept becomes "duplicate".
    void record(Candidate c);
    int countOk(int theme);
    // Marks the kept candidate with this start position and line as rejected.
    void reject(const std::string& fen, const std::string& moves, const std::string& faults);
    std::vector<Candidate> okCandidates(int theme); // seeds in file order, then games in order

    // By start position and line; empty when nothing was surveyed.
    std::map<std::pair<std::string, std::string>, Measures> measures();

    bool gameDone(int64_t game);
    void markGame(int64_t game, const std::string& moves, int found);
    int64_t gamesDone();

private:
    bool exec(const char* sql);
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

// The first four FEN fields: the position without its move counters.
std::string positionKey(const std::string& fen);

} // namespace puzzlegen
