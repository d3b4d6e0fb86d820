#include "stage/UserDefault.h"

#include "stage/FileUtils.h"
#include "stage/Immortal.h"

#include <cstdio>
#include <sqlite3.h>

namespace stage {
namespace {

constexpr const char* kFileName = "UserDefault.sqlite";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

// Write-ahead log: a commit is one append and one sync, and a torn append is ignored on open.
constexpr const char* kPragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL";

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
    int step() { return sqlite3_step(stmt_); }
    std::string column(int index) {
        const void* bytes = sqlite3_column_blob(stmt_, index);
        int size = sqlite3_column_bytes(stmt_, index);
        return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

UserDefault* UserDefault::getInstance() {
    static Immortal<UserDefault> store;
    return &store.get();
}

UserDefault::UserDefault() = default;

UserDefault::UserDefault(std::string path) : path_(std::move(path)), pathChosen_(true) {}

UserDefault::~UserDefault() {
    close();
}

void UserDefault::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    openTried_ = false;
}

void UserDefault::setFilePath(const std::string& path) {
    close();
    path_ = path;
    pathChosen_ = true;
}

bool UserDefault::ensureOpen() {
    if (db_) return true;
    if (openTried_) return false;
    openTried_ = true;
    if (!pathChosen_) {
        std::string dir = FileUtils::getInstance()->getWritablePath();
        path_ = dir.empty() ? std::string() : dir + kFileName;
        pathChosen_ = true;
    }
    int rc = openFile();
    if (rc == SQLITE_OK) return true;
    // A file that is not a database is moved aside, so the game can keep saving.
    bool damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
    if (damaged && !path_.empty() &&
        std::rename(path_.c_str(), (path_ + ".damaged").c_str()) == 0) {
        std::fprintf(stderr, "UserDefault: %s is damaged; moved aside to %s.damaged\n",
                     path_.c_str(), path_.c_str());
        if (openFile() == SQLITE_OK) return true;
    }
    std::fprintf(stderr, "UserDefault: cannot open %s; settings will not be kept\n",
                 path_.empty() ? ":memory:" : path_.c_str());
    return false;
}

int UserDefault::openFile() {
    const char* name = path_.empty() ? ":memory:" : path_.c_str();
    int rc = sqlite3_open_v2(name, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 2000);
        rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kPragmas, nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) return rc;
    sqlite3_close(db_);
    db_ = nullptr;
    return rc;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) {
    if (!ensureOpen()) return def;
    Statement select(db_, "SELECT value FROM data WHERE key = ?1");
    if (!select.ok()) return def;
    select.bind(1, key);
    return select.step() == SQLITE_ROW ? select.column(0) : def;
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    if (!ensureOpen()) return false;
    // One statement in autocommit mode: SQLite makes it one atomic transaction.
    Statement upsert(db_, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2)");
    if (!upsert.ok()) return false;
    upsert.bind(1, key);
    upsert.bind(2, value);
    return upsert.step() == SQLITE_DONE;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (!ensureOpen()) return;
    Statement remove(db_, "DELETE FROM data WHERE key = ?1");
    if (!remove.ok()) return;
    remove.bind(1, key);
    remove.step();
}

} // namespace stage
