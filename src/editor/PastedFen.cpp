#include "editor/PastedFen.h"

#include "chess/Fen.h"

#include <string>

namespace {

std::string_view trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

std::size_t fieldCount(std::string_view text) {
    std::size_t count = 0;
    bool inField = false;
    for (char c : text) {
        const bool space = c == ' ';
        if (!space && !inField) ++count;
        inField = !space;
    }
    return count;
}

} // namespace

chess::Result<chess::Position> readPastedFen(std::string_view text) {
    const std::string_view fen = trimmed(text);
    if (fieldCount(fen) == 4) return chess::readFen(std::string(fen) + " 0 1");
    return chess::readFen(fen);
}
