#pragma once
#include "match/GameTypes.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace stage {
template <class T> class Immortal;
class WrittenFile;
} // namespace stage

// The file of each mode's game for this run, and the name last put in the key-value store. The
// store keeps the name across runs, but a store that cannot be written must not give every ply
// a file of its own. Main thread.
class CurrentGameFiles {
public:
    struct Entry {
        std::shared_ptr<stage::WrittenFile> file; // null: the game has no file yet
        std::string stored;                       // the name the store was given
    };

    static CurrentGameFiles* getInstance();

    // nullopt when the run has not set it (the store then says).
    const std::optional<Entry>& get(GAME_MODE mode) const;
    void set(GAME_MODE mode, Entry entry);

    // The name stem last given to a new file this run, and its number, so that two games begun
    // in the same second ask for different names.
    const std::string& lastStem() const { return lastStem_; }
    int lastNumber() const { return lastNumber_; }
    void setLastStem(std::string stem, int number) {
        lastStem_ = std::move(stem);
        lastNumber_ = number;
    }

private:
    friend class stage::Immortal<CurrentGameFiles>;
    CurrentGameFiles() = default;
    std::array<std::optional<Entry>, 3> entries_;
    std::string lastStem_;
    int lastNumber_ = 0;
};
