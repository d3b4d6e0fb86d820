#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace stage {

// The SQLite file behind the key-value store: one table of key and value. Opened for writing
// when it can be, otherwise for reading only (a read-only or full data folder still gives the
// stored values). A file that fails its integrity check, at open or after a failed write, is
// moved aside and rebuilt from the values that can still be read in it; a file deleted while
// open (its folder removed) is made again from the open copy. Not thread-safe: its owner
// serialises the calls.
class StoreFile {
public:
    // A key and its new value, shared with the queue that holds it rather than copied; no value
    // deletes the key.
    using Change = std::pair<std::string, std::shared_ptr<const std::string>>;

    StoreFile() = default;
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // "" keeps the store in memory. False when the file can be neither written nor read.
    bool open(const std::string& path, bool readOnly);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool isWritable() const { return db_ && writable_; }

    std::optional<std::string> read(const std::string& key);
    // The stored value's size in bytes, found without reading it.
    std::optional<std::size_t> size(const std::string& key);
    // Writes the stored value, piece by piece, as the file at path (synced); false when there is
    // no value or the file cannot be written, and then no file is left at path.
    bool copyTo(const std::string& key, const std::string& path);
    // All the changes in one transaction: all of them are on disk, or none.
    bool write(const std::vector<Change>& changes);
    // True once after a damaged file was moved aside (to path + ".damaged") and a new one made.
    bool takeMovedAside() { return std::exchange(movedAside_, false); }

private:
    int openWritable(const std::string& path);
    bool openReadOnly(const std::string& path);
    bool commit(const std::vector<Change>& changes);
    // PRAGMA quick_check says the file is sound.
    bool passesCheck();
    // Moves the damaged file aside and opens a new one holding what could be read of it.
    bool rebuild();
    // The open file is no longer at its path: writes a new file there from it.
    bool recreateIfGone();

    std::string path_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;
    bool movedAside_ = false;
};

} // namespace stage
