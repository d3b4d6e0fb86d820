#include "review/NamedFile.h"

#include "chess/Fen.h"
#include "game/SelectGameScene.h"
#include "review/SavedGamesScene.h"
#include "shell/MenuScene.h"
#include "shell/ScreenScene.h"
#include "shell/Toast.h"
#include "stage/Director.h"
#include "user/UserModel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace review {

namespace {

// No FEN is near this long; a bigger file is read no further.
constexpr std::size_t FEN_FILE_BYTES = 4096;

// Marks an interface text whose translation is looked up later.
constexpr const char* textKey(const char* key) {
    return key;
}

// No more of a file's name than a note can show.
std::string shownName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (name.size() <= 60) return name;
    std::size_t cut = 60;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut) + "…";
}

// The first line of the file that holds anything, trimmed.
std::string firstLine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text(FEN_FILE_BYTES, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        const auto begin = line.find_first_not_of(" \t\r");
        if (begin != std::string::npos)
            return line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
        at = end + 1;
    }
    return {};
}

// The menu with a note on it.
void showMenuSaying(const std::string& text) {
    auto menu = MenuScene::create();
    if (!menu) return;
    const stage::Size size = stage::Director::getInstance()->getVisibleSize();
    shell::showToast(*menu, text, size.width / 2, size.height / 2, 0.85f * size.width, 8);
    stage::Director::getInstance()->replaceScene(shell::sceneHolding(menu));
}

void showFen(const std::string& path, const std::string& name) {
    UserModel* user = UserModel::getInstance();
    const std::string fen = firstLine(path);
    if (!chess::readFen(fen)) {
        showMenuSaying(user->getText(textKey("This file holds no legal FEN position:")) + " " +
                       name);
        return;
    }
    user->setCustomFen(fen);
    user->commitSetting();
    stage::Director::getInstance()->replaceScene(SelectGameScene::createScene());
}

} // namespace

bool isPositionFile(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".fen" || extension == ".epd";
}

void showNamedFile(const std::string& path) {
    const std::string name = shownName(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        showMenuSaying(UserModel::getInstance()->getText(textKey("This file cannot be opened:")) +
                       " " + name);
        return;
    }
    if (isPositionFile(path)) {
        showFen(path, name);
        return;
    }
    stage::Director* director = stage::Director::getInstance();
    director->replaceScene(MenuScene::createScene());
    director->pushScene(SavedGamesScene::createSceneForFile(path, true));
}

} // namespace review
