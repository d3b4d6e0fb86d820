#include "game/PgnArchive.h"

#include "analysis/GameFiles.h"

#include "stage/FileUtils.h"
#include "stage/FileWriter.h"
#include "stage/UserDefault.h"

PgnArchive::PgnArchive(GAME_MODE mode) : mode(mode) {}

std::string PgnArchive::folder() {
    return stage::FileUtils::getInstance()->getWritablePath() + "games/";
}

std::string PgnArchive::storeKey() const {
    return "PGN_FILE_" + std::to_string(static_cast<int>(mode));
}

const CurrentGameFiles::Entry& PgnArchive::entry() const {
    CurrentGameFiles* files = CurrentGameFiles::getInstance();
    if (!files->get(mode)) {
        const std::string name = stage::UserDefault::getInstance()->getStringForKey(storeKey());
        CurrentGameFiles::Entry known;
        // Only a plain file name of ours is taken from the store, never a path elsewhere.
        if (!name.empty() && name.find('/') == std::string::npos && name[0] != '.')
            known = {stage::WrittenFile::named(folder(), name), name};
        files->set(mode, std::move(known));
    }
    return *files->get(mode);
}

std::string PgnArchive::currentFile() const {
    const CurrentGameFiles::Entry& known = entry();
    return known.file ? known.file->path() : std::string();
}

void PgnArchive::startNewGame() {
    CurrentGameFiles::getInstance()->set(mode, {});
    stage::UserDefault::getInstance()->deleteValueForKey(storeKey());
}

std::shared_ptr<stage::WrittenFile> PgnArchive::newFile() const {
    const std::string stem =
        analysis::momentName() + (mode == MODE_TWO_PLAYERS ? "_two-players" : "_computer");
    // Two games begun in the same second get their own files; the writer also skips names that
    // are taken on disk.
    CurrentGameFiles* files = CurrentGameFiles::getInstance();
    const int number = files->lastStem() == stem ? files->lastNumber() + 1 : 1;
    files->setLastStem(stem, number);
    return stage::WrittenFile::unnamed(folder(), stem, ".pgn", number);
}

bool PgnArchive::write(const std::string& pgnText) {
    stage::FileUtils* utils = stage::FileUtils::getInstance();
    if (utils->getWritablePath().empty() || utils->isWritablePathReadOnly()) return false;
    CurrentGameFiles::Entry known = entry();
    if (!known.file) known.file = newFile();
    stage::FileWriter::getInstance()->write(known.file, pgnText);
    // The store learns the name at once, and again if the writer had to take another.
    const std::string name = known.file->name();
    if (name != known.stored) {
        stage::UserDefault::getInstance()->setStringForKey(storeKey(), name);
        known.stored = name;
    }
    CurrentGameFiles::getInstance()->set(mode, std::move(known));
    return true;
}

std::string PgnArchive::gameDate() const {
    const CurrentGameFiles::Entry& known = entry();
    const std::string name = known.file ? known.file->name() : analysis::momentName();
    if (name.size() < 10) return "????.??.??";
    std::string date = name.substr(0, 10);
    date[4] = date[7] = '.';
    return date;
}
