/*
 * Keeps one optional file name per game mode in a single shared object; a mode beyond the array
 * reads as nullopt and is ignored when set.
 */
#include "game/GameFileNames.h"

#include "stage/Immortal.h"

GameFileNames* GameFileNames::getInstance() {
    static stage::Immortal<GameFileNames> names;
    return &names.get();
}

std::optional<std::string> GameFileNames::get(GAME_MODE mode) const {
    const auto index = static_cast<std::size_t>(mode);
    return index < names_.size() ? names_[index] : std::nullopt;
}

void GameFileNames::set(GAME_MODE mode, std::string name) {
    const auto index = static_cast<std::size_t>(mode);
    if (index < names_.size()) names_[index] = std::move(name);
}
