#include "analysis/EngineLineText.h"

#include "chess/San.h"

#include <cstdio>
#include <cstdlib>

namespace analysis {

std::string scoreText(const Score& score) {
    if (score.isMate()) return "#" + std::to_string(score.mate);
    char text[16];
    std::snprintf(text, sizeof text, "%+.2f", score.centipawns / 100.0);
    // "-0.00" reads oddly.
    return std::abs(score.centipawns) == 0 ? "0.00" : text;
}

std::string engineLineText(const chess::Position& from, const EngineLine& line, std::size_t moves) {
    std::string text = scoreText(line.score) + "  d" + std::to_string(line.depth) + " ";
    chess::Position pos = from;
    for (std::size_t i = 0; i < line.moves.size() && i < moves; ++i) {
        const std::string number = std::to_string(pos.fullmoveNumber());
        if (pos.sideToMove() == chess::Color::White)
            text += " " + number + ".";
        else if (i == 0)
            text += " " + number + "...";
        text += " " + chess::sanText(pos, line.moves[i]);
        pos.play(line.moves[i]);
    }
    return text;
}

} // namespace analysis
