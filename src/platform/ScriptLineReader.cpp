#include "platform/ScriptLineReader.h"

namespace platform {

ScriptRead readScriptLine(std::istream& in, std::string& line) {
    line.clear();
    char c = 0;
    while (in.get(c)) {
        if (c == '\n') return ScriptRead::LINE;
        if (line.size() == kMaxScriptLineBytes) {
            line.clear();
            return ScriptRead::TOO_LONG;
        }
        line += c;
    }
    return line.empty() ? ScriptRead::END : ScriptRead::LINE;
}

std::string clippedForMessage(const std::string& text, std::size_t max) {
    if (text.size() <= max) return text;
    std::size_t end = max;
    // Not inside a UTF-8 sequence: back to the byte that starts it.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "…";
}

} // namespace platform
