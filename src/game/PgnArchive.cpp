#include "game/PgnArchive.h"

#include "game/GameFileNames.h"

#include "stage/FileUtils.h"
#include "stage/UserDefault.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

// "2024-05-01_15-30-12", local time.
std::string momentText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

} // namespace

PgnArchive::PgnArchive(GAME_MODE mode) : mode(mode) {}

std::string PgnArchive::folder() {
    return stage::FileUtils::getInstance()->getWritablePath() + "games/";
}

std::string PgnArchive::storeKey() const {
    return "PGN_FILE_" + std::to_string(static_cast<int>(mode));
}

std::string PgnArchive::currentFile() const {
    std::optional<std::string> known = GameFileNames::getInstance()->get(mode);
    if (!known) {
        known = stage::UserDefault::getInstance()->getStringForKey(storeKey());
        GameFileNames::getInstance()->set(mode, *known);
    }
    const std::string& name = *known;
    // Only a plain file name of ours is taken from the store, never a path elsewhere.
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') return {};
    return folder() + name;
}

void PgnArchive::startNewGame() {
    GameFileNames::getInstance()->set(mode, "");
    stage::UserDefault::getInstance()->deleteValueForKey(storeKey());
}

std::string PgnArchive::newFileName() const {
    const std::string base =
        momentText() + (mode == MODE_TWO_PLAYERS ? "_two-players" : "_computer");
    std::string name = base + ".pgn";
    // Two games begun in the same second get their own files.
    for (int n = 2; std::filesystem::exists(folder() + name); ++n)
        name = base + "_" + std::to_string(n) + ".pgn";
    return name;
}

bool PgnArchive::write(const std::string& pgnText) {
    stage::FileUtils* files = stage::FileUtils::getInstance();
    if (files->getWritablePath().empty() || files->isWritablePathReadOnly()) return false;
    if (!files->createDirectory(folder())) return false;
    std::string path = currentFile();
    if (path.empty()) {
        const std::string name = newFileName();
        if (!files->writeStringToFile(pgnText, folder() + name)) return false;
        GameFileNames::getInstance()->set(mode, name);
        stage::UserDefault::getInstance()->setStringForKey(storeKey(), name);
        return true;
    }
    return files->writeStringToFile(pgnText, path);
}

std::string PgnArchive::gameDate() const {
    std::string name = currentFile();
    name = name.empty() ? momentText() : name.substr(folder().size());
    if (name.size() < 10) return "????.??.??";
    std::string date = name.substr(0, 10);
    date[4] = date[7] = '.';
    return date;
}
