#include "review/PastedGames.h"

#include "analysis/GameFiles.h"
#include "analysis/ReviewFile.h"
#include "chess/Pgn.h"
#include "review/ReviewScene.h"
#include "review/SavedGamesScene.h"
#include "stage/Director.h"
#include "stage/FileReplace.h"
#include "stage/FileUtils.h"

#include <algorithm>
#include <cerrno>

namespace review {

namespace {

// Marks an interface text whose translation is looked up later.
constexpr const char* textKey(const char* key) {
    return key;
}

std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// The readable games of the text, up to two: enough to tell one from several.
std::size_t readableGames(const std::string& text) {
    chess::PgnReader reader(text);
    chess::PgnEntry entry;
    std::size_t games = 0, readable = 0;
    while (readable < 2 && reader.next(entry)) {
        ++games;
        if (entry.game) ++readable;
    }
    return games > 1 ? std::max<std::size_t>(readable, 2) : readable;
}

// The text in a new file of the games folder; "" when none can be written.
std::string keepInNewFile(const std::string& text) {
    if (stage::FileUtils::getInstance()->isWritablePathReadOnly()) return {};
    const std::string folder = analysis::gamesFolder();
    if (folder.empty() || !stage::makeFolders(folder)) return {};
    const std::string stem = folder + analysis::momentName() + "_pasted";
    for (int number = 1; number <= 100; ++number) {
        const std::string path = stem + (number == 1 ? "" : "_" + std::to_string(number)) + ".pgn";
        if (stage::createNewFile(path, text)) return path;
        if (errno != EEXIST) break;
    }
    return {};
}

} // namespace

std::size_t maxPastedBytes() {
    return static_cast<std::size_t>(analysis::MAX_GAME_FILE_BYTES);
}

bool openPastedGames(const std::string& pasted, std::string& problem) {
    if (pasted.size() > maxPastedBytes()) {
        problem = textKey("The clipboard's text is too big to open as a game.");
        return false;
    }
    const std::string text = trimmed(pasted) + "\n";
    const std::size_t games = readableGames(text);
    if (games == 0) {
        problem = textKey("The clipboard holds no PGN game.");
        return false;
    }
    const std::string path = keepInNewFile(text);
    stage::RefPtr<stage::Scene> next;
    if (games > 1 && !path.empty())
        next = SavedGamesScene::createSceneForFile(path, false);
    else
        next = ReviewScene::createScene({path, path.empty() ? text : ""});
    if (!next) {
        problem = textKey("This game cannot be read.");
        return false;
    }
    stage::Director::getInstance()->pushScene(next);
    return true;
}

} // namespace review
