#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "bestmove e2e4 ponder e7e5": move is "(none)" when the position has no legal move; ponder is
// empty when the engine gave none.
struct BestMove {
    std::string move;
    std::string ponder;
    bool operator==(const BestMove&) const = default;
};

// The fields of one "info" line that the game and the tools read.
struct SearchInfo {
    int depth = 0;
    int multipv = 1;
    std::optional<int> scoreCp;
    std::optional<int> scoreMate; // moves to mate; negative when the side to move is mated
    bool lowerbound = false;
    bool upperbound = false;
    std::uint64_t nodes = 0;
    std::vector<std::string> pv;
};

// Pure parsers of engine output lines; nullopt when the line is not of that kind or malformed.
std::optional<BestMove> parseBestMove(std::string_view line);
// Only "info" lines with a depth and a score; "info string ..." and "info depth 5 currmove ..."
// give nullopt.
std::optional<SearchInfo> parseInfo(std::string_view line);

// "option name Skill Level type spin default 20 min 0 max 20": the option's name and default
// ("" when it has none, as a button has none); nullopt for any other line.
struct UciOption {
    std::string name;
    std::string defaultValue;
    bool operator==(const UciOption&) const = default;
};
std::optional<UciOption> parseOption(std::string_view line);

// Splits at runs of spaces and tabs.
std::vector<std::string_view> splitWords(std::string_view line);

} // namespace engine
