#include "analysis/AnalysisFile.h"

#include "analysis/GameFiles.h"
#include "stage/FileReplace.h"

#include <cerrno>

namespace analysis {

bool saveAnalysis(const chess::PgnGame& game, std::string& path, std::string& reason) {
    const std::string text = chess::writePgn(game);
    // Only a file of this board's own making is written over.
    if (!path.empty() && isOwnGameFile(path)) {
        if (stage::replaceFile(path, text, &reason)) return true;
        return false;
    }
    const std::string folder = gamesFolder();
    if (folder.empty() || !stage::makeFolders(folder)) {
        reason = "the games folder cannot be made";
        return false;
    }
    const std::string stem = folder + momentName() + "_analysis";
    for (int number = 1; number <= 100; ++number) {
        const std::string name = stem + (number == 1 ? "" : "_" + std::to_string(number)) + ".pgn";
        if (stage::createNewFile(name, text, &reason)) {
            path = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    reason = "no new file can be written in the games folder";
    return false;
}

} // namespace analysis
