#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace platform {

// The longest script line read: far above any command, and a file without line breaks
// (/dev/zero) is refused at once instead of read whole.
constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

enum class ScriptRead {
    LINE,     // a line, without its line break (the last one may have none)
    END,      // the input ended
    TOO_LONG, // the line passed kMaxScriptLineBytes; what was read of it is dropped
};

// The next line of a script.
ScriptRead readScriptLine(std::istream& in, std::string& line);

// text cut to at most max bytes at a character boundary, with "…" when cut: an error that
// quotes its input stays short whatever the input.
std::string clippedForMessage(const std::string& text, std::size_t max = 80);

} // namespace platform
