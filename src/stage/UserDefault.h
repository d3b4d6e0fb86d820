#pragma once
#include "stage/StoreFile.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace stage {

// The persistent key-value store of strings: one SQLite file, one table of key and value. A
// write returns at once and a writer thread makes it durable, one transaction per batch, the
// latest value of a key winning; reads see every write at once. So the main thread never waits
// for the disk, and a kill loses at most the write in flight, never a complete earlier one.
// A store that cannot be written (read-only folder, full disk) keeps the values in memory, so
// the game goes on, and says so once (takeSaveProblem); a damaged one is rebuilt, and said so
// (takeDamagedStore). The game uses getInstance(), whose file
// is "UserDefault.sqlite" in the writable folder (opened on first use; in memory when no
// writable folder is set). Main thread only, apart from the writer it owns.
class UserDefault {
public:
    static UserDefault* getInstance();

    // A store in the file at path; "" keeps it in memory. Nothing is opened until first use.
    explicit UserDefault(std::string path);
    // Waits for the queued writes.
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // The stored value, or def when the key has none or the store cannot be read.
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    // Queues the value; false when the store is known not to take it (the value then lives in
    // memory only, for this run).
    bool setStringForKey(const std::string& key, std::string value);
    // The size in bytes of the key's value, found without reading a stored one.
    std::optional<std::size_t> getSizeForKey(const std::string& key);
    // Writes the key's stored value as the file at path, without holding it in memory; false
    // when there is none or the file cannot be written.
    bool copyValueToFile(const std::string& key, const std::string& path);
    void deleteValueForKey(const std::string& key);
    // Waits until every queued write is on disk or has failed. The app calls it on its way out.
    void flush();
    // Every queued write is on disk or has failed: what flush would not wait for.
    bool idle();

    // Open the file for reading only: the data folder cannot be written.
    void setReadOnly(bool readOnly);
    // False when the last write failed or the store was opened for reading only.
    bool canSave();
    // True once after saving became impossible, so the game tells the player once.
    bool takeSaveProblem();
    // True once after a damaged file was moved aside (to its path + ".damaged") and the store
    // rebuilt from what could be read in it, so the game tells the player.
    bool takeDamagedStore();

    // Waits for the queued writes, closes the current file and uses another from the next call on.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return path_; }

private:
    template <class T> friend class Immortal;
    UserDefault();
    struct Pending {
        std::shared_ptr<const std::string> value;
        std::uint64_t version = 0;
    };
    bool ensureOpen();
    void queue(const std::string& key, std::shared_ptr<const std::string> value);
    void writerLoop();
    void writeBatch(std::unique_lock<std::mutex>& lock);
    // The file is open for writing; otherwise the store has a save problem.
    bool takesWrites();
    // Keeps for takeDamagedStore that the file moved a damaged copy aside.
    void noteMovedAside();
    void stopWriter();

    std::string path_;
    bool pathChosen_ = false;
    bool readOnly_ = false;
    enum class OpenState { UNKNOWN, WRITABLE, READABLE, FAILED };
    std::atomic<OpenState> state_{OpenState::UNKNOWN};
    // Guards the file: the writer holds it for a whole transaction, the main thread for a read.
    std::mutex fileMutex_;
    StoreFile file_;
    // Guards everything below; held only briefly, never across the disk.
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    // Written but not yet known durable; newest value per key.
    std::map<std::string, Pending> pending_;
    // The size of a key's durable value as last read or written here (none: no value), so that
    // asking it never waits for a transaction in flight. The file lock is held to fill it.
    std::map<std::string, std::optional<std::size_t>> sizes_;
    std::uint64_t nextVersion_ = 1;
    bool writing_ = false;
    bool retryWanted_ = false;
    bool stop_ = false;
    bool problem_ = false;
    bool problemTold_ = false;
    bool damaged_ = false;
    std::thread writer_;
};

} // namespace stage
