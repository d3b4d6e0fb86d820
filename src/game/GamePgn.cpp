#include "game/GamePgn.h"

#include "analysis/OpeningNames.h"
#include "engine/LevelNames.h"

namespace {

// PGN's TimeControl for the clock levels: seconds, plus the increment; "-" for none.
std::string timeControlTag(GAME_LEVEL level) {
    switch (level) {
    case LEVEL_1_MIN:
        return "60";
    case LEVEL_3_MIN:
        return "180";
    case LEVEL_5_MIN:
        return "300";
    case LEVEL_10_MIN:
        return "600";
    case LEVEL_15_PLUS_10:
        return "900+10";
    case LEVEL_10_PLUS_5:
        return "600+5";
    case LEVEL_3_PLUS_2:
        return "180+2";
    case LEVEL_2_PLUS_1:
        return "120+1";
    case LEVEL_1_SEC_PER_MOVE:
    case LEVEL_2_SEC_PER_MOVE:
    case LEVEL_5_SEC_PER_MOVE:
        return "?";
    case LEVEL_UNLIMITED:
        break;
    }
    return "-";
}

} // namespace

chess::PgnGame gamePgn(const chess::Game& game, const GamePgnInfo& info, const std::string& result,
                       const std::string& endText, bool timeForfeit) {
    const bool computer = info.mode == MODE_VS_COMPUTER;
    const std::string engine = levels::engineTagName(info.engineLevel);
    std::string white = "?", black = "?";
    if (computer) {
        white = info.engineIsWhite ? engine : "Player";
        black = info.engineIsWhite ? "Player" : engine;
    }
    std::vector<chess::PgnTag> tags = {
        {"Event", computer ? "Game against the computer" : "Two-player game"},
        {"Site", "?"},
        {"Date", info.date},
        {"Round", "-"},
        {"White", white},
        {"Black", black},
        {"TimeControl", timeControlTag(info.timeControl)},
        {"Termination", result == "*" ? "unterminated"
                        : timeForfeit ? "time forfeit"
                                      : "normal"},
    };
    // Not a standard tag: readers keep it and show it, as they do every tag they do not know.
    if (computer && info.hints > 0) tags.push_back({"Hints", std::to_string(info.hints)});
    // The opening by its ECO code and name, while the game is in the book or has left it.
    if (const chess::Opening* opening =
            analysis::OpeningNames::getInstance()->reached(game, game.moves().size())) {
        tags.push_back({"ECO", opening->eco});
        tags.push_back({"Opening", opening->name});
    }
    chess::PgnGame pgn = chess::pgnOfGame(game, std::move(tags), result);
    if (!endText.empty())
        (pgn.line.moves.empty() ? pgn.line.comments : pgn.line.moves.back().comments)
            .push_back(endText);
    return pgn;
}
