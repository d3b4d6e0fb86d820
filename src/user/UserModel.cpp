#include "user/UserModel.h"

#include "puzzledb/SQLiteHelper.h"
#include "stage/AudioEngine.h"
#include "stage/Immortal.h"
#include "user/UserDataController.h"

UserModel* UserModel::getInstance() {
    static UserModel* model = [] {
        static stage::Immortal<UserModel> storage;
        UserDataController::getInstace()->loadUserLastGame(&storage.get());
        return &storage.get();
    }();
    return model;
}

UserModel::UserModel() = default;

void UserModel::loadSetting() {
    UserDataController::getInstace()->loadUserLastGame(this);
}

void UserModel::commitSetting() {
    UserDataController::getInstace()->saveUserGame(this);
}

void UserModel::applySetting() {
    audioVolume = isSoundFx ? 1.0f : 0.0f;
    stage::AudioEngine::getInstance()->setEffectsVolume(audioVolume);
}

int UserModel::themeIndex() const {
    int index = puzzleTheme - 1;
    return index >= 0 && index < int(puzzles_win.size()) ? index : -1;
}

bool UserModel::isPuzzleWon(int n) const {
    int theme = themeIndex();
    if (theme < 0 || n < 0) return false;
    const std::vector<bool>& marks = puzzles_win[theme];
    return n < int(marks.size()) && marks[n];
}

void UserModel::onPuzzleWin() {
    int theme = themeIndex();
    if (theme >= 0 && puzzle >= 1 && puzzle <= kMaxPuzzleNumber) {
        std::vector<bool>& marks = puzzles_win[theme];
        if (int(marks.size()) < puzzle) marks.resize(puzzle, false);
        marks[puzzle - 1] = true;
    }
    ++puzzleCompleteCount;
}

std::string UserModel::getText(const std::string& key) const {
    if (language == LANG_ENGLISH) return key;
    return SQLiteHelper::getInstance()->getText(key);
}
