#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace stage {

template <class T> class Immortal;

// Finds asset files by bare name: each search path (relative ones under the asset root) is tried
// in order, then the asset root itself. Also whole-file reads and the writable folder the host
// sets. Main thread only.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setAssetRoot(const std::string& dir);
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of an existing file, or "" when no folder holds it. An absolute name is
    // returned as is when it exists.
    std::string fullPathForFilename(const std::string& name) const;
    // Whole file by name or path; empty when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // The folder for data the program writes, ending in '/'.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;
    // Nothing is to be written in the writable folder this run (it cannot be written, or another
    // copy of the program holds it: heldByOther); what is there can still be read. Any thread.
    void setWritablePathReadOnly(bool readOnly, bool heldByOther = false) {
        writableReadOnly_ = readOnly;
        writableHeldByOther_ = readOnly && heldByOther;
    }
    bool isWritablePathReadOnly() const { return writableReadOnly_; }
    bool isWritablePathHeldByOther() const { return writableHeldByOther_; }
    // Writes through a temporary file and a rename, so a crash never leaves half a file
    // (replaceFile). Mode 0600.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    // Missing folders are made with mode 0700.
    bool createDirectory(const std::string& path) const;
    // Told, on the writing thread, each time the writers have made sure their folders exist: the
    // writable folder may have been removed and made again. Empty to stop. Any thread.
    void setFoldersMadeListener(std::function<void()> listener);
    void foldersMade();

private:
    friend class Immortal<FileUtils>;
    FileUtils() = default;
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
    std::atomic<bool> writableReadOnly_{false};
    std::atomic<bool> writableHeldByOther_{false};
    // Held while the listener runs, so that one taken away is never called after.
    std::mutex listenerMutex_;
    std::function<void()> foldersMade_;
};

} // namespace stage
