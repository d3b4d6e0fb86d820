#include "stage/StoreFile.h"

#include "stage/FileReplace.h"
#include "stage/FileUtils.h"
#include "stage/StoredValue.h"

#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stage {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

// A rollback journal, emptied after each commit, rather than a write-ahead log: a phone's data
// folder can be nearly full, and the log (up to 4 MB before a checkpoint) and its shared-memory
// file filled it; the journal holds only the pages of one save and is empty between saves. A
// store in this mode can also be read from a read-only folder, which a logged store cannot.
// FULL: a commit is on disk before it returns, so a power cut keeps the last complete save.
constexpr const char* kPragmas = "PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL";

// A statement that finalizes itself on every path out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    // Bound in place: the text must outlive the statement's step.
    void bindInPlace(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_STATIC);
    }
    int step() { return sqlite3_step(stmt_); }
    std::string column(int index) {
        const void* bytes = sqlite3_column_blob(stmt_, index);
        int size = sqlite3_column_bytes(stmt_, index);
        return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A path inside a file: URI; the characters a URI gives a meaning to are escaped.
std::string uriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%')
            out += "%25";
        else if (c == '?')
            out += "%3f";
        else if (c == '#')
            out += "%23";
        else
            out += c;
    }
    return out;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Every row that can still be read: from the first row on, then from the last one back, so a
// damaged page in the middle loses only the rows it held.
std::vector<StoreFile::Change> readableRows(sqlite3* db) {
    std::vector<StoreFile::Change> rows;
    std::set<std::string> seen;
    for (const char* sql : {"SELECT key, value FROM data ORDER BY rowid",
                            "SELECT key, value FROM data ORDER BY rowid DESC"}) {
        Statement select(db, sql);
        if (!select.ok()) continue;
        while (select.step() == SQLITE_ROW) {
            std::string key = select.column(0);
            if (seen.insert(key).second)
                rows.emplace_back(std::move(key),
                                  std::make_shared<const std::string>(select.column(1)));
        }
    }
    return rows;
}

} // namespace

StoreFile::~StoreFile() {
    close();
}

void StoreFile::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    writable_ = false;
}

bool StoreFile::open(const std::string& path, bool readOnly) {
    close();
    path_ = path;
    struct stat info {};
    if (!path.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        std::fprintf(stderr, "UserDefault: %s is a symbolic link; it is not followed\n",
                     path.c_str());
        return false;
    }
    if (!readOnly) {
        int rc = openWritable(path);
        if (rc == SQLITE_OK) {
            if (path.empty() || passesCheck() || rebuild()) return true;
            close();
        }
        // A file that is not a database is moved aside, so the game can keep saving.
        bool damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
        if (damaged && !path.empty() &&
            std::rename(path.c_str(), (path + ".damaged").c_str()) == 0) {
            std::fprintf(stderr, "UserDefault: %s is damaged; moved aside to %s.damaged\n",
                         path.c_str(), path.c_str());
            movedAside_ = openWritable(path) == SQLITE_OK;
            if (movedAside_) return true;
        }
    }
    return !path.empty() && openReadOnly(path);
}

int StoreFile::openWritable(const std::string& path) {
    const char* name = path.empty() ? ":memory:" : path.c_str();
    // Made by us first, so that only the user can read it (SQLite would follow the umask, and
    // its journal takes the file's mode).
    if (!path.empty()) {
        const int fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    int rc = sqlite3_open_v2(
        name, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // SQLite opens a write-protected file for reading without saying so.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 2000);
        rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kPragmas, nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        writable_ = true;
        return rc;
    }
    close();
    return rc;
}

// Read-only; a store left in write-ahead-log mode by an older version cannot build its
// shared-memory file in a read-only folder, and is then read as an unchanging file.
bool StoreFile::openReadOnly(const std::string& path) {
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        const std::string name = "file:" + uriPath(path) + mode;
        int rc =
            sqlite3_open_v2(name.c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc == SQLITE_OK) {
            Statement probe(db_, "SELECT count(*) FROM data");
            if (probe.ok() && probe.step() == SQLITE_ROW) return true;
        }
        close();
    }
    return false;
}

std::optional<std::string> StoreFile::read(const std::string& key) {
    if (!db_) return std::nullopt;
    // Read in place: one copy of a large value in memory, not SQLite's and then ours.
    StoredValue stored(db_, key);
    if (!stored.absent()) return stored.text();
    Statement select(db_, "SELECT value FROM data WHERE key = ?1");
    if (!select.ok()) return std::nullopt;
    select.bind(1, key);
    if (select.step() != SQLITE_ROW) return std::nullopt;
    return select.column(0);
}

std::optional<std::size_t> StoreFile::size(const std::string& key) {
    StoredValue stored(db_, key);
    if (!stored.absent()) return stored.size();
    return std::nullopt;
}

bool StoreFile::copyTo(const std::string& key, const std::string& path) {
    StoredValue stored(db_, key);
    if (stored.absent()) return false;
    const std::string partial = path + ".partial";
    const int fd =
        ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = stored.copyTo(fd) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(partial.c_str(), path.c_str()) == 0) return true;
    std::remove(partial.c_str());
    return false;
}

bool StoreFile::write(const std::vector<Change>& changes) {
    if (!isWritable() || !recreateIfGone()) return false;
    if (commit(changes)) return true;
    // A damaged file would refuse every save of every run: it is rebuilt, and the save tried
    // again. A full disk passes the check and stays a failed save.
    if (path_.empty() || passesCheck() || !rebuild()) return false;
    return commit(changes);
}

bool StoreFile::passesCheck() {
    Statement check(db_, "PRAGMA quick_check");
    return check.ok() && check.step() == SQLITE_ROW && check.column(0) == "ok";
}

bool StoreFile::rebuild() {
    const std::vector<Change> kept = readableRows(db_);
    close();
    const std::string aside = path_ + ".damaged";
    if (std::rename(path_.c_str(), aside.c_str()) != 0) return false;
    // Its journal was played back when the check read it; what is left belongs to the old file.
    std::rename((path_ + "-journal").c_str(), (aside + "-journal").c_str());
    if (openWritable(path_) != SQLITE_OK) return false;
    movedAside_ = true;
    std::fprintf(stderr,
                 "UserDefault: %s failed its integrity check; moved aside to %s and rebuilt with "
                 "the %zu values that could be read\n",
                 path_.c_str(), aside.c_str(), kept.size());
    return commit(kept);
}

bool StoreFile::recreateIfGone() {
    int moved = 0;
    if (path_.empty() ||
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved)
        return true;
    // Whatever removed the file may have removed its folder too; the open copy still holds
    // every value.
    if (makeFolders(folderOf(path_))) FileUtils::getInstance()->foldersMade();
    sqlite3* old = db_;
    db_ = nullptr;
    if (openWritable(path_) != SQLITE_OK) {
        db_ = old;
        writable_ = true;
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", old, "main");
    const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    sqlite3_close(old);
    std::fprintf(stderr, "UserDefault: %s was deleted; %s\n", path_.c_str(),
                 copied ? "written again from the open store" : "cannot write it again");
    return copied;
}

bool StoreFile::commit(const std::vector<Change>& changes) {
    if (!exec(db_, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (const auto& [key, value] : changes) {
        Statement change(db_, value ? "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2)"
                                    : "DELETE FROM data WHERE key = ?1");
        ok = change.ok();
        if (!ok) break;
        change.bind(1, key);
        if (value) change.bindInPlace(2, *value);
        ok = change.step() == SQLITE_DONE;
        if (!ok) break;
    }
    if (ok && exec(db_, "COMMIT")) return true;
    exec(db_, "ROLLBACK");
    return false;
}

} // namespace stage
