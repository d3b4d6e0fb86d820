#include "engine/UciText.h"

#include "engine/PositionTracker.h"
#include "engine/UciParse.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {
bool allOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

constexpr std::array<std::string_view, 12> GO_WORDS = {
    "depth", "nodes", "mate",      "movetime", "wtime",  "btime",
    "winc",  "binc",  "movestogo", "infinite", "ponder", "searchmoves"};

// Unsigned, with at most one decimal point: the robot writes move times with six decimals.
bool isNumber(std::string_view word) {
    const std::size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view("0") : word.substr(point + 1);
    return !whole.empty() && whole.size() <= 12 && allOf(whole, "0123456789") &&
           !decimals.empty() && decimals.size() <= 6 && allOf(decimals, "0123456789");
}
} // namespace

bool isFenText(std::string_view text) {
    return !text.empty() && allOf(text, " /-0123456789KQRBNPkqrbnpwacdefgh");
}

bool isOptionText(std::string_view text) {
    return !text.empty() &&
           allOf(text, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.");
}

bool isGoArguments(std::string_view text) {
    if (!allOf(text, "abcdefghijklmnopqrstuvwxyz0123456789. ")) return false;
    bool movesAllowed = false;
    for (std::string_view word : splitWords(text)) {
        if (word == "searchmoves")
            movesAllowed = true;
        else if (isNumber(word))
            movesAllowed = false;
        else if (movesAllowed && isUciMoveText(word))
            continue;
        else if (std::find(GO_WORDS.begin(), GO_WORDS.end(), word) == GO_WORDS.end())
            return false;
    }
    return true;
}

std::optional<std::chrono::milliseconds> searchTimeLimit(std::string_view goArguments) {
    const std::vector<std::string_view> words = splitWords(goArguments);
    std::optional<double> moveTime, clock, nodes;
    if (isEndlessSearch(goArguments)) return std::nullopt;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i + 1 == words.size() || !isNumber(words[i + 1])) continue;
        const double value = std::strtod(std::string(words[i + 1]).c_str(), nullptr);
        if (words[i] == "movetime") moveTime = value;
        if (words[i] == "wtime" || words[i] == "btime") clock = std::max(clock.value_or(0), value);
        if (words[i] == "nodes") nodes = value * 1000 / SLOWEST_NODES_PER_SECOND;
    }
    std::optional<double> limit = moveTime ? moveTime : clock;
    if (nodes) limit = std::min(limit.value_or(*nodes), *nodes);
    if (!limit) return std::nullopt;
    return std::chrono::milliseconds(static_cast<std::int64_t>(*limit));
}

bool isEndlessSearch(std::string_view goArguments) {
    const std::vector<std::string_view> words = splitWords(goArguments);
    return std::any_of(words.begin(), words.end(), [](std::string_view word) {
        return word == "infinite" || word == "ponder";
    });
}

std::optional<std::string> positionCommand(std::string_view fen,
                                           const std::vector<std::string>& moves) {
    std::string line = "position ";
    if (fen == "startpos")
        line += "startpos";
    else if (isFenText(fen))
        line += "fen " + std::string(fen);
    else
        return std::nullopt;
    if (!moves.empty()) line += " moves";
    for (const std::string& move : moves) {
        if (!isUciMoveText(move)) return std::nullopt;
        line += ' ' + move;
    }
    return line;
}

} // namespace engine
