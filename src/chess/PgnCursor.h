#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace chess {

// The characters of a PGN text, whole or a stream's a buffer at a time, with the line they are
// on: what the reader's parts share.
class PgnCursor {
public:
    explicit PgnCursor(std::string_view text) : text(text) {}
    explicit PgnCursor(std::istream& in) : buffer(in.rdbuf()) {}

    bool more() const {
        if (!buffer) return at < text.size();
        return buffer->sgetc() != std::char_traits<char>::eof();
    }
    // '\0' at the end.
    char peek() const {
        if (!buffer) return at < text.size() ? text[at] : '\0';
        const auto c = buffer->sgetc();
        return c == std::char_traits<char>::eof() ? '\0' : std::char_traits<char>::to_char_type(c);
    }
    void advance() {
        const char c = peek();
        if (c == '\n') {
            ++lineNumber;
            atLineStart = true;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            atLineStart = false;
        }
        if (buffer) buffer->sbumpc();
        ++at;
    }
    char take() {
        const char c = peek();
        advance();
        return c;
    }
    // Characters read so far.
    std::size_t offset() const { return at; }
    int line() const { return lineNumber; }
    // Only blanks stand before the next character on its line.
    bool lineStart() const { return atLineStart; }
    std::string where() const { return "line " + std::to_string(lineNumber); }

private:
    std::string_view text;
    std::streambuf* buffer = nullptr;
    std::size_t at = 0;
    int lineNumber = 1;
    bool atLineStart = true;
};

} // namespace chess
