#include "stage/FileUtils.h"

#include "stage/FileReplace.h"
#include "stage/Immortal.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace stage {
namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static Immortal<FileUtils> utils;
    return &utils.get();
}

void FileUtils::setAssetRoot(const std::string& dir) {
    root_ = dir;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front)
        searchPaths_.insert(searchPaths_.begin(), path);
    else
        searchPaths_.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    fs::path n(name);
    if (n.is_absolute()) return isRegularFile(n) ? name : std::string();
    fs::path root = root_.empty() ? fs::path(".") : fs::path(root_);
    for (const auto& sp : searchPaths_) {
        fs::path dir(sp);
        fs::path candidate = (dir.is_absolute() ? dir : root / dir) / n;
        if (isRegularFile(candidate)) return candidate.string();
    }
    fs::path candidate = root / n;
    return isRegularFile(candidate) ? candidate.string() : std::string();
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    // One read of the whole size: a stream's small reads each cost a call in a browser's files.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size < 0) return {};
    std::string data(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(data.data(), size)) return {};
    return data;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string s = getStringFromFile(name);
    return {s.begin(), s.end()};
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = dir;
    if (!writable_.empty() && writable_.back() != '/') writable_ += '/';
}

std::string FileUtils::getWritablePath() const {
    return writable_;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return replaceFile(fullPath, data);
}

bool FileUtils::createDirectory(const std::string& path) const {
    return makeFolders(path);
}

void FileUtils::setFoldersMadeListener(std::function<void()> listener) {
    std::lock_guard lock(listenerMutex_);
    foldersMade_ = std::move(listener);
}

void FileUtils::foldersMade() {
    std::lock_guard lock(listenerMutex_);
    if (foldersMade_) foldersMade_();
}

} // namespace stage
