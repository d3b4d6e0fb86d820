#include "chess/Openings.h"

#include "chess/San.h"

#include <algorithm>
#include <optional>

namespace chess {

namespace {

std::string_view nextField(std::string_view& line) {
    const std::size_t tab = line.find('\t');
    const std::string_view field = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return field;
}

// The position the moves lead to from the start; nothing when one is not legal.
std::optional<Position> positionAfter(std::string_view moves) {
    Position pos;
    while (!moves.empty()) {
        const std::size_t space = moves.find(' ');
        const std::string_view word = moves.substr(0, space);
        moves = space == std::string_view::npos ? std::string_view() : moves.substr(space + 1);
        if (word.empty() || word.back() == '.') continue; // a move number
        const Result<Move> move = parseSan(pos, word);
        if (!move) return std::nullopt;
        pos.play(*move);
    }
    return pos;
}

} // namespace

OpeningBook OpeningBook::fromTable(std::string_view text, std::size_t* skipped) {
    OpeningBook book;
    std::size_t bad = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view eco = nextField(line), name = nextField(line), moves = line;
        if (eco.empty() || eco == "eco") continue;
        const std::optional<Position> pos = positionAfter(moves);
        if (!pos || name.empty()) {
            ++bad;
            continue;
        }
        book.byPosition.try_emplace(pos->key(), Opening{std::string(eco), std::string(name)});
    }
    if (skipped) *skipped = bad;
    return book;
}

const Opening* OpeningBook::find(const Position& pos) const {
    const auto it = byPosition.find(pos.key());
    return it == byPosition.end() ? nullptr : &it->second;
}

const Opening* OpeningBook::reached(const Game& game, std::size_t plies) const {
    for (std::size_t n = std::min(plies, game.moves().size()) + 1; n-- > 0;)
        if (const Opening* opening = find(game.positionAt(n))) return opening;
    return nullptr;
}

} // namespace chess
