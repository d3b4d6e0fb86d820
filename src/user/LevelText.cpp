/*
 * Names a level through levels::shownName, with UserModel's getText supplying the words.
 */
#include "user/LevelText.h"

#include "engine/LevelNames.h"
#include "user/UserModel.h"

std::string levelText(int level) {
    return levels::shownName(
        level, [](const std::string& word) { return UserModel::getInstance()->getText(word); });
}
