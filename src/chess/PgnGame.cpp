#include "chess/Fen.h"
#include "chess/Pgn.h"
#include "chess/PgnTags.h"
#include "chess/San.h"

namespace chess {

std::string PgnGame::tag(std::string_view name) const {
    for (const PgnTag& t : tags)
        if (t.name == name) return t.value;
    return {};
}

std::string sanMainLine(const PgnGame& game) {
    std::string out;
    Position pos = game.start;
    for (const PgnMove& m : game.line.moves) {
        out += out.empty() ? "" : " ";
        if (m.move.isNone()) {
            out += "--";
            pos.playNull();
        } else {
            out += sanText(pos, m.move);
            pos.play(m.move);
        }
    }
    return out;
}

void PgnGame::setTag(std::string_view name, std::string_view value) {
    for (PgnTag& t : tags)
        if (t.name == name) {
            t.value = value;
            return;
        }
    tags.push_back({std::string(name), std::string(value)});
}

Game PgnGame::game() const {
    Game g(start);
    for (const PgnMove& m : line.moves) {
        if (m.move.isNone()) break;
        g.play(m.move);
    }
    return g;
}

PgnGame pgnOfGame(const Game& game, std::vector<PgnTag> tags, std::string result) {
    PgnGame out;
    out.start = game.start();
    out.result = std::move(result);
    for (std::string_view name : SEVEN_TAGS) {
        std::string value = "?";
        for (const PgnTag& t : tags)
            if (t.name == name) {
                if (!t.value.empty()) value = t.value;
                break;
            }
        out.tags.push_back({std::string(name), name == "Result" ? out.result : value});
    }
    if (writeFen(out.start) != START_FEN) {
        out.tags.push_back({"SetUp", "1"});
        out.tags.push_back({"FEN", writeFen(out.start)});
    }
    for (PgnTag& t : tags)
        if (!isRosterOrSetUp(t.name)) out.tags.push_back(std::move(t));
    for (Move m : game.moves())
        out.line.moves.push_back({m, {}, {}, {}});
    return out;
}

} // namespace chess
