// Every interface text the code translates has a Vietnamese row, in the source table and in the
// committed database, and no screen shows an empty or an English text in Vietnamese.
#include "PopUpHeadlessStage.h"
#include "editor/BoardPositionScene.h"
#include "game/GameScene.h"
#include "game/SelectGameScene.h"
#include "puzzle/PuzzleSelectScene.h"
#include "puzzledb/InterfaceTexts.h"
#include "puzzledb/SQLiteHelper.h"
#include "review/SavedGamesScene.h"
#include "shell/CreditScene.h"
#include "shell/LoadingScene.h"
#include "shell/MenuScene.h"
#include "shell/SettingScene.h"
#include "stage/Label.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls whose first argument is an interface key: getText itself and the helpers that hand
// their key on to it.
const char* const KEY_CALLS =
    R"re(\b(getText|textKey|filledText|addTitle|addCaption|addModeButton|makeAnswerButton)\(\s*"((?:[^"\\]|\\.)*)")re";

// Key -> the first source file that passes it.
std::map<std::string, std::string> keysInSources() {
    const std::regex call(KEY_CALLS);
    std::map<std::string, std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(CHESS_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readWhole(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
            keys.emplace((*it)[2].str(), entry.path().filename().string());
    }
    return keys;
}

// The rows of the language source table: English key -> Vietnamese text.
std::map<std::string, std::string> sourceTable() {
    std::map<std::string, std::string> rows;
    std::istringstream lines(readWhole(fs::path(CHESS_SOURCE_DIR) / "tools/puzzles/language.tsv"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) rows[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return rows;
}

TEST(LanguageKeys, TheScanFindsKeysInTheWaysTheCodePassesThem) {
    const std::regex call(KEY_CALLS);
    const std::pair<const char*, const char*> cases[] = {
        {R"(user->getText("Puzzles"))", "Puzzles"},
        {R"(addTitle( "Engine Level", y))", "Engine Level"},
        {R"(makeAnswerButton( "Yes"))", "Yes"},
        {R"(getText("Say \"hi\""))", R"(Say \"hi\")"},
        {R"(getText(key))", ""},
        {R"(forgetText("Nope"))", ""},
    };
    for (const auto& [source, key] : cases) {
        std::smatch m;
        const std::string text = source;
        const bool found = std::regex_search(text, m, call);
        EXPECT_EQ(found ? m[2].str() : "", key) << source;
    }
}

TEST(LanguageKeys, EveryKeyInTheCodeHasAVietnameseRowInTheTableAndTheDatabase) {
    const auto keys = keysInSources();
    ASSERT_GT(keys.size(), 20u) << "the scan should find the keys of every screen";
    const auto table = sourceTable();
    shelltest::startHeadlessStage();
    SQLiteHelper database;
    ASSERT_TRUE(database.openDatabase("chesspuzzle.db", false));
    InterfaceTexts texts;
    ASSERT_TRUE(database.readTexts(texts));
    for (const auto& [key, file] : keys) {
        auto row = table.find(key);
        EXPECT_TRUE(row != table.end() && !row->second.empty())
            << "\"" << key << "\" (" << file << ") has no row in tools/puzzles/language.tsv";
        EXPECT_FALSE(texts.textOf(key).empty())
            << "\"" << key << "\" (" << file << ") has no row in assets/chesspuzzle.db";
    }
}

// The texts of visible labels and button titles under `node`.
void visibleTexts(stage::Node* node, std::vector<stage::Node*>& out) {
    if (!node->isVisible()) return;
    if (dynamic_cast<stage::Label*>(node)) out.push_back(node);
    for (const auto& child : node->getChildren())
        visibleTexts(child.get(), out);
}

TEST(LanguageKeys, NoScreenShowsAnEmptyOrEnglishTextInVietnamese) {
    shelltest::startHeadlessStage();
    SQLiteHelper::getInstance()->getLanguageData();
    UserModel* user = UserModel::getInstance();
    const GAME_LANGUAGE before = user->getLanguage();
    user->setLanguage(LANG_VIETNAMESE);
    user->setGameMode(MODE_TWO_PLAYERS);
    const auto table = sourceTable();
    const std::pair<const char*, stage::RefPtr<stage::Scene> (*)()> screens[] = {
        {"menu", MenuScene::createScene},        {"settings", SettingScene::createScene},
        {"setup", SelectGameScene::createScene}, {"puzzle chooser", PuzzleSelectScene::createScene},
        {"game", GameScene::createScene},        {"editor", BoardPositionScene::createScene},
        {"credits", CreditScene::createScene},   {"saved games", SavedGamesScene::createScene},
        {"loading", LoadingScene::createScene},
    };
    for (const auto& [name, create] : screens) {
        auto scene = create();
        ASSERT_NE(scene, nullptr) << name;
        shelltest::showOnly(scene);
        std::vector<stage::Node*> labels;
        visibleTexts(scene, labels);
        for (stage::Node* label : labels) {
            const stage::Rect r = label->getWorldRect();
            const std::string text = label->getDisplayText();
            EXPECT_FALSE(text.empty())
                << name << ": an empty text at " << r.getMidX() << "," << r.getMidY();
            auto row = table.find(text);
            EXPECT_TRUE(row == table.end() || row->second == text)
                << name << ": \"" << text << "\" is shown in English";
        }
    }
    user->setLanguage(before);
    shelltest::showOnly(stage::Scene::create());
}

} // namespace
