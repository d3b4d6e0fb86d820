#pragma once
#include <string>

struct sqlite3;

namespace stage {

// The persistent key-value store of strings: one SQLite file, one table of key and value. Every
// write is its own transaction, so a crash or kill at any moment leaves the last complete value.
// The game uses getInstance(), whose file is "UserDefault.sqlite" in the writable folder (opened
// on first use; an in-memory store when no writable folder is set). Main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();

    // A store in the file at path; "" keeps it in memory. Nothing is opened until first use.
    explicit UserDefault(std::string path);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // The stored value, or def when the key has none or the store cannot be read.
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    // Replaces the value; false when it could not be written (the previous value then stays).
    bool setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    // Every write is already on disk when it returns; kept for callers that flush.
    void flush() {}

    // Closes the current file and uses another from the next call on.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return path_; }

private:
    template <class T> friend class Immortal;
    UserDefault();
    bool ensureOpen();
    // An SQLite result code.
    int openFile();
    void close();

    std::string path_;
    bool pathChosen_ = false;
    bool openTried_ = false;
    sqlite3* db_ = nullptr;
};

} // namespace stage
