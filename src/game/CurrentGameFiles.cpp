/*
 * Holds one optional entry per game mode in a single shared object, indexed by the mode's numeric
 * value; a mode beyond the array reads as unset and is ignored when set.
 */
#include "game/CurrentGameFiles.h"

#include "stage/FileWriter.h"
#include "stage/Immortal.h"

CurrentGameFiles* CurrentGameFiles::getInstance() {
    static stage::Immortal<CurrentGameFiles> files;
    return &files.get();
}

const std::optional<CurrentGameFiles::Entry>& CurrentGameFiles::get(GAME_MODE mode) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::optional<Entry> none;
    const auto index = static_cast<std::size_t>(mode);
    return index < entries_.size() ? entries_[index] : none;
}

void CurrentGameFiles::set(GAME_MODE mode, Entry entry) {
    const auto index = static_cast<std::size_t>(mode);
    if (index < entries_.size()) entries_[index] = std::move(entry);
}
