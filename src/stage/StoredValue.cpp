#include "stage/StoredValue.h"

#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace stage {
namespace {

constexpr int kPiece = 1 << 16;

std::optional<sqlite3_int64> rowOf(sqlite3* db, const std::string& key) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid FROM data WHERE key = ?1", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return std::nullopt;
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    std::optional<sqlite3_int64> row;
    if (sqlite3_step(stmt) == SQLITE_ROW) row = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return row;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

StoredValue::StoredValue(sqlite3* db, const std::string& key) {
    if (!db) return;
    std::optional<sqlite3_int64> row = rowOf(db, key);
    if (row && sqlite3_blob_open(db, "main", "data", "value", *row, 0, &blob_) != SQLITE_OK) {
        sqlite3_blob_close(blob_);
        blob_ = nullptr;
    }
}

StoredValue::~StoredValue() {
    sqlite3_blob_close(blob_);
}

std::size_t StoredValue::size() const {
    return blob_ ? std::size_t(sqlite3_blob_bytes(blob_)) : 0;
}

std::optional<std::string> StoredValue::text() const {
    if (!blob_) return std::nullopt;
    std::string out(size(), '\0');
    if (!out.empty() && sqlite3_blob_read(blob_, out.data(), int(out.size()), 0) != SQLITE_OK)
        return std::nullopt;
    return out;
}

bool StoredValue::copyTo(int fd) const {
    if (!blob_) return false;
    std::vector<char> piece(kPiece);
    const int total = sqlite3_blob_bytes(blob_);
    for (int at = 0; at < total; at += kPiece) {
        const int n = total - at < kPiece ? total - at : kPiece;
        if (sqlite3_blob_read(blob_, piece.data(), n, at) != SQLITE_OK) return false;
        if (!writeAll(fd, piece.data(), size_t(n))) return false;
    }
    return true;
}

} // namespace stage
