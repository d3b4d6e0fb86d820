#pragma once
#include "chess/Game.h"
#include "chess/Openings.h"

#include <cstddef>
#include <optional>

namespace stage {
template <class T> class Immortal;
}

namespace analysis {

// The named openings the game ships (assets/openings/openings.tsv: lichess-org/chess-openings,
// CC0), read at the first question. Main thread.
class OpeningNames {
public:
    static OpeningNames* getInstance();

    // The opening a game has reached after its first `plies` moves; nullptr before any named
    // position (or when the table cannot be read).
    const chess::Opening* reached(const chess::Game& game, std::size_t plies);
    const chess::OpeningBook& book();

private:
    friend class stage::Immortal<OpeningNames>;
    OpeningNames() = default;
    std::optional<chess::OpeningBook> book_;
};

} // namespace analysis
