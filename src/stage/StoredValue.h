#pragma once
#include <cstddef>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_blob;

namespace stage {

// One value of the store's table read in place, piece by piece: its size is known without
// reading it, and it is read straight into its own string or file, never through a second copy.
// Not thread-safe: the store file's owner serialises the calls.
class StoredValue {
public:
    // The value of key in db's table "data"; absent() when there is none or it cannot be read.
    StoredValue(sqlite3* db, const std::string& key);
    ~StoredValue();
    StoredValue(const StoredValue&) = delete;
    StoredValue& operator=(const StoredValue&) = delete;

    bool absent() const { return blob_ == nullptr; }
    std::size_t size() const;
    std::optional<std::string> text() const;
    // Writes the value to the open file descriptor; false on any read or write failure.
    bool copyTo(int fd) const;

private:
    sqlite3_blob* blob_ = nullptr;
};

} // namespace stage
