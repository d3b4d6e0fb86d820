#include "engine/UciParse.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {
template <typename Number> bool readNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool readScore(const std::vector<std::string_view>& words, std::size_t& i, SearchInfo& info) {
    if (i + 2 >= words.size()) return false;
    int value = 0;
    if (!readNumber(words[i + 2], value)) return false;
    if (words[i + 1] == "cp")
        info.scoreCp = value;
    else if (words[i + 1] == "mate")
        info.scoreMate = value;
    else
        return false;
    i += 2;
    for (; i + 1 < words.size(); ++i) {
        if (words[i + 1] == "lowerbound")
            info.lowerbound = true;
        else if (words[i + 1] == "upperbound")
            info.upperbound = true;
        else
            break;
    }
    return true;
}
} // namespace

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        pos = line.find_first_not_of(" \t\r", pos);
        if (pos == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t\r", pos), line.size());
        words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

std::optional<BestMove> parseBestMove(std::string_view line) {
    const std::vector<std::string_view> words = splitWords(line);
    if (words.size() < 2 || words[0] != "bestmove") return std::nullopt;
    BestMove best{std::string(words[1]), {}};
    if (words.size() >= 4 && words[2] == "ponder") best.ponder = std::string(words[3]);
    return best;
}

std::optional<SearchInfo> parseInfo(std::string_view line) {
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty() || words[0] != "info") return std::nullopt;
    SearchInfo info;
    bool hasDepth = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view key = words[i];
        if (key == "string") return std::nullopt;
        if (key == "pv") {
            for (++i; i < words.size(); ++i)
                info.pv.emplace_back(words[i]);
            break;
        }
        if (key == "score") {
            if (!readScore(words, i, info)) return std::nullopt;
            continue;
        }
        if (i + 1 >= words.size()) break;
        if (key == "depth")
            hasDepth = readNumber(words[++i], info.depth);
        else if (key == "multipv" && !readNumber(words[++i], info.multipv))
            return std::nullopt;
        else if (key == "nodes" && !readNumber(words[++i], info.nodes))
            return std::nullopt;
    }
    if (!hasDepth || (!info.scoreCp && !info.scoreMate)) return std::nullopt;
    return info;
}

std::optional<UciOption> parseOption(std::string_view line) {
    const std::vector<std::string_view> words = splitWords(line);
    if (words.size() < 3 || words[0] != "option" || words[1] != "name") return std::nullopt;
    const auto joined = [&](std::size_t from, std::initializer_list<std::string_view> ends) {
        std::string text;
        for (std::size_t i = from; i < words.size(); ++i) {
            if (std::find(ends.begin(), ends.end(), words[i]) != ends.end()) break;
            if (!text.empty()) text += ' ';
            text += words[i];
        }
        return text;
    };
    UciOption option{joined(2, {"type"}), {}};
    if (option.name.empty()) return std::nullopt;
    const auto at = std::find(words.begin() + 2, words.end(), "default");
    if (at != words.end())
        option.defaultValue =
            joined(static_cast<std::size_t>(at - words.begin()) + 1, {"min", "max", "var"});
    return option;
}

} // namespace engine
