#pragma once
#include "user/GameTypes.h"

#include <array>
#include <optional>
#include <string>

namespace stage {
template <class T> class Immortal;
}

// The file name of each mode's game for this run. The key-value store keeps it across runs, but
// a store that cannot be written must not give every ply a file of its own. Main thread.
class GameFileNames {
public:
    static GameFileNames* getInstance();

    // The name known this run; nullopt when the run has not set it (the store then says).
    std::optional<std::string> get(GAME_MODE mode) const;
    // "" for a new game that has no file yet.
    void set(GAME_MODE mode, std::string name);

private:
    friend class stage::Immortal<GameFileNames>;
    GameFileNames() = default;
    std::array<std::optional<std::string>, 3> names_;
};
