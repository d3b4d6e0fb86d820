#pragma once
#include "chess/Game.h"
#include "chess/Position.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace chess {

struct Opening {
    std::string eco;  // "B90"
    std::string name; // "Sicilian Defense: Najdorf Variation"
};

// Named opening positions, found by the position whatever the order of the moves that led there.
// A plain value; any thread once built.
class OpeningBook {
public:
    // Rows of "ECO<TAB>name<TAB>moves" as the opening tables hold them (moves in SAN with their
    // numbers, "1. e4 c5 2. Nf3"); a header row, blank lines and a row whose moves are not legal
    // are left out, the last counted in *skipped. The first row of a position names it.
    static OpeningBook fromTable(std::string_view text, std::size_t* skipped = nullptr);

    std::size_t size() const { return byPosition.size(); }
    // The name of this very position; nullptr when it has none.
    const Opening* find(const Position& pos) const;
    // The opening a game has reached after its first `plies` moves: the last named position on
    // the way there, so a name stays while the game goes on out of the book; nullptr before
    // any (a game from a set-up position has none, but by chance).
    const Opening* reached(const Game& game, std::size_t plies) const;

private:
    std::unordered_map<std::uint64_t, Opening> byPosition;
};

} // namespace chess
