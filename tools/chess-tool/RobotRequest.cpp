#include "RobotRequest.h"

#include "engine/EngineLevel.h"
#include "engine/LevelTable.h"
#include "match/GameOptions.h"

#include <iostream>

const char* const ROBOT_OPTIONS_USAGE =
    "[--level B1..B4|1..20] [--time LABEL] [--seed N] [--engine PATH] [--levels TABLE]";

namespace {
std::optional<int> readLevel(const std::string& text) {
    if (std::optional<int> named = levels::fromName(text)) return named;
    // Any other number counts as the nearest level, as the game takes it.
    if (std::optional<int> number = readInt(text)) return levels::normalized(*number);
    return std::nullopt;
}

std::optional<GAME_LEVEL> readTimeControl(const std::string& text) {
    for (int level = 0; level < GAME_LEVEL_COUNT; ++level)
        if (text == GameOptions::levelLabel(static_cast<GAME_LEVEL>(level)))
            return static_cast<GAME_LEVEL>(level);
    return std::nullopt;
}

std::optional<std::uint64_t> readSeed(const std::string& text) {
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    return std::stoull(text);
}

OptionRead bad(const std::string& what, const std::string& value) {
    std::cerr << "error: bad " << what << ' ' << value << '\n';
    return OptionRead::BAD;
}
} // namespace

std::optional<int> readInt(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("-0123456789") != text.npos ||
        text.find('-', 1) != text.npos || text == "-")
        return std::nullopt;
    return std::stoi(text);
}

OptionRead readRobotOption(const std::vector<std::string>& args, std::size_t& i,
                           RobotPlayer::Settings& settings) {
    const std::string& option = args[i];
    if (option != "--level" && option != "--time" && option != "--seed" && option != "--engine" &&
        option != "--levels")
        return OptionRead::NOT_MINE;
    if (i + 1 >= args.size()) return bad("value for", option);
    const std::string& value = args[++i];
    if (option == "--engine") {
        settings.enginePath = value;
    } else if (option == "--levels") {
        settings.levelTable = engine::levelTableNamed(value);
        if (!settings.levelTable)
            return bad("level table", value + " (stockfish-15, stockfish-19-lite)");
    } else if (option == "--level") {
        const std::optional<int> level = readLevel(value);
        if (!level) return bad("level", value + " (B1..B4 or 1..20)");
        settings.level = *level;
    } else if (option == "--time") {
        const std::optional<GAME_LEVEL> control = readTimeControl(value);
        if (!control) return bad("time control", value);
        settings.timeControl = *control;
    } else {
        settings.seed = readSeed(value);
        if (!settings.seed) return bad("seed", value);
    }
    return OptionRead::READ;
}
