#include "user/UserModel.h"

#include "puzzledb/InterfaceTexts.h"
#include "stage/AudioEngine.h"
#include "stage/Immortal.h"
#include "stage/Speech.h"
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
    stage::Speech::getInstance()->setEnabled(isSpeech);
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
    markSolved(puzzleTheme, puzzle);
    ++puzzleCompleteCount;
}

namespace {

bool marked(const std::vector<std::vector<bool>>& marks, int theme, int number) {
    if (theme < 1 || theme > int(marks.size()) || number < 1) return false;
    const std::vector<bool>& row = marks[theme - 1];
    return number <= int(row.size()) && row[number - 1];
}

void mark(std::vector<std::vector<bool>>& marks, int theme, int number, bool on) {
    if (theme < 1 || theme > 5 || number < 1 || number > UserModel::kMaxPuzzleNumber) return;
    if (int(marks.size()) < theme) marks.resize(theme);
    std::vector<bool>& row = marks[theme - 1];
    if (int(row.size()) < number) {
        if (!on) return;
        row.resize(number, false);
    }
    row[number - 1] = on;
}

} // namespace

bool UserModel::isSolved(int theme, int number) const {
    return marked(puzzles_win, theme, number);
}

bool UserModel::isTried(int theme, int number) const {
    return marked(puzzles_tried, theme, number) && !isSolved(theme, number);
}

void UserModel::markSolved(int theme, int number) {
    mark(puzzles_win, theme, number, true);
    mark(puzzles_tried, theme, number, false);
}

void UserModel::markTried(int theme, int number) {
    if (!isSolved(theme, number)) mark(puzzles_tried, theme, number, true);
}

std::string UserModel::getText(const std::string& key) const {
    if (language == LANG_ENGLISH) return key;
    return InterfaceTexts::getInstance()->textOf(key);
}
