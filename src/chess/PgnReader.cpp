#include "chess/Fen.h"
#include "chess/Pgn.h"
#include "chess/San.h"
#include <cctype>
#include <istream>

namespace chess {

namespace {

// The suffix annotations and the NAG each stands for.
int suffixNag(std::string_view s) {
    static constexpr std::string_view SUFFIXES[] = {"!", "?", "!!", "??", "!?", "?!"};
    for (int i = 0; i < 6; ++i)
        if (s == SUFFIXES[i]) return i + 1;
    return 0;
}

// No move, result or tag name comes near this; a longer word is refused rather than kept.
constexpr std::size_t MAX_WORD = 255;

bool isResult(std::string_view s) {
    return s == "1-0" || s == "0-1" || s == "1/2-1/2" || s == "*";
}

bool isSymbolChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '+' || c == '#' ||
           c == '=' || c == ':' || c == '-' || c == '/' || c == '!' || c == '?';
}

// The characters of a whole text, or of a stream taken a buffer at a time.
class Source {
public:
    explicit Source(std::string_view text) : text(text) {}
    explicit Source(std::istream& in) : buffer(in.rdbuf()) {}

    bool more() const {
        return buffer ? buffer->sgetc() != std::char_traits<char>::eof() : at < text.size();
    }
    // '\0' at the end.
    char peek() const {
        if (!buffer) return at < text.size() ? text[at] : '\0';
        const auto c = buffer->sgetc();
        return c == std::char_traits<char>::eof() ? '\0' : std::char_traits<char>::to_char_type(c);
    }
    void skip() {
        if (buffer) buffer->sbumpc();
        ++at;
    }
    // Characters read so far.
    std::size_t offset() const { return at; }

private:
    std::string_view text;
    std::streambuf* buffer = nullptr;
    std::size_t at = 0;
};

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text's last UTF-8 character lacks bytes that are still to come.
bool endsInsideCharacter(const std::string& text) {
    std::size_t i = text.size(), continuations = 0;
    while (i > 0 && continuations < 3 && isContinuationByte(text[i - 1]))
        --i, ++continuations;
    if (i == 0) return false;
    const unsigned char lead = static_cast<unsigned char>(text[i - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return continuations + 1 < length;
}

// Adds c to the text while it holds fewer than `limit` bytes, and the rest of a character begun
// before: a cut text ends on a whole UTF-8 character.
void appendCapped(std::string& to, char c, std::size_t limit) {
    if (to.size() < limit || (isContinuationByte(c) && endsInsideCharacter(to))) to += c;
}

// Reads one game at a time from the source.
class Reader {
public:
    Reader(Source source, const PgnLimits& limits) : source(source), limits(limits) {}

    bool atEnd() {
        skipBlank();
        return !source.more();
    }
    Result<PgnGame> readGame();
    PgnLimit passed() const { return limitPassed; }

private:
    std::string where() const { return "line " + std::to_string(line); }
    bool more() const { return source.more(); }
    char peek() const { return source.peek(); }
    void advance() {
        const char c = source.peek();
        if (c == '\n') {
            ++line;
            lineStart = true;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            lineStart = false;
        }
        source.skip();
    }
    // Takes the next character.
    char take() {
        const char c = source.peek();
        advance();
        return c;
    }
    bool pass(PgnLimit limit, std::string& error, const std::string& what) {
        limitPassed = limit;
        error = where() + ": " + what;
        return false;
    }
    bool headerTooLong() const { return source.offset() > limits.headerBytes; }
    void skipBlank();
    bool readTag(PgnGame& game, std::string& error);
    std::string readBraceComment(std::string& error);
    std::string readSymbol();
    bool readMovetext(PgnGame& game, std::string& error);
    bool playMove(PgnGame& game, Position& pos, std::string_view token, std::string& error);
    bool setStart(PgnGame& game, std::string& error);

    Source source;
    const PgnLimits& limits;
    PgnLimit limitPassed = PgnLimit::None;
    int line = 1;
    bool lineStart = true;
};

void Reader::skipBlank() {
    while (more()) {
        const char c = peek();
        if (c == '%' && lineStart) { // an escape line, for other programs
            while (more() && peek() != '\n')
                advance();
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            advance();
        } else {
            return;
        }
    }
}

bool Reader::readTag(PgnGame& game, std::string& error) {
    advance(); // '['
    skipBlank();
    std::string name;
    while (more() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_'))
        appendCapped(name, take(), MAX_WORD + 1);
    skipBlank();
    if (name.size() > MAX_WORD) {
        error = where() + ": a tag name is too long";
        return false;
    }
    if (name.empty() || peek() != '"') {
        error = where() + ": a tag needs a name and a value in quotes";
        return false;
    }
    advance();
    std::string value;
    std::size_t length = 0;
    while (more() && peek() != '"' && peek() != '\n') {
        if (headerTooLong()) return pass(PgnLimit::Header, error, "the tags are too long");
        if (peek() == '\\') {
            advance();
            if (!more()) break;
        }
        appendCapped(value, take(), limits.tagValue);
        ++length;
    }
    if (peek() != '"') {
        error = where() + ": the value of tag " + name + " has no closing quote";
        return false;
    }
    // A start position cut short would be another position.
    if (name == "FEN" && length > value.size()) {
        error = where() + ": the FEN tag is too long";
        return false;
    }
    advance();
    skipBlank();
    if (peek() != ']') {
        error = where() + ": tag " + name + " has no closing bracket";
        return false;
    }
    advance();
    game.tags.push_back({std::move(name), std::move(value)});
    return true;
}

std::string Reader::readBraceComment(std::string& error) {
    advance(); // '{'
    std::string comment;
    while (more() && peek() != '}') {
        const char c = take();
        appendCapped(comment, (c == '\n' || c == '\r' || c == '\t') ? ' ' : c, limits.comment);
    }
    if (!more()) {
        error = where() + ": a comment has no closing brace";
        return {};
    }
    advance();
    return comment;
}

std::string Reader::readSymbol() {
    std::string symbol;
    while (more() && (isSymbolChar(peek()) || peek() == '.' || peek() == '*'))
        appendCapped(symbol, take(), MAX_WORD + 1);
    return symbol;
}

bool Reader::setStart(PgnGame& game, std::string& error) {
    const std::string fen = game.tag("FEN");
    if (fen.empty()) return true;
    Result<Position> start = readFen(fen);
    if (!start) {
        error = "the FEN tag is no position: " + start.error();
        return false;
    }
    game.start = *start;
    return true;
}

void appendText(std::string& to, std::string_view text, std::size_t limit) {
    if (text.empty() || to.size() >= limit) return;
    if (!to.empty()) to += ' ';
    for (char c : text)
        appendCapped(to, c, limit);
}

bool Reader::playMove(PgnGame& game, Position& pos, std::string_view token, std::string& error) {
    std::size_t end = token.size();
    while (end > 0 && (token[end - 1] == '!' || token[end - 1] == '?'))
        --end;
    if (token.substr(0, end) == "--") {
        error = where() + ": a null move (--) is not a move of a game";
        return false;
    }
    Result<Move> move = parseSan(pos, token.substr(0, end));
    if (!move) {
        const std::string number = std::to_string(pos.fullmoveNumber()) +
                                   (pos.sideToMove() == Color::White ? ". " : "... ");
        error = where() + ": " + number + std::string(token) + ": " + move.error();
        return false;
    }
    if (game.moves.size() >= limits.plies)
        return pass(PgnLimit::Plies, error, "the game has too many moves");
    PgnMove played{*move, {}, {}};
    if (int nag = suffixNag(token.substr(end))) played.nags.push_back(nag);
    game.moves.push_back(std::move(played));
    pos.play(*move);
    return true;
}

bool Reader::readMovetext(PgnGame& game, std::string& error) {
    Position pos = game.start;
    int depth = 0; // inside variations, which are skipped
    while (!atEnd()) {
        const char c = peek();
        if (c == '[' && depth == 0) break; // the next game's tags: this one had no result
        if (c == '{') {
            std::string comment = readBraceComment(error);
            if (!error.empty()) return false;
            if (depth > 0) continue;
            appendText(game.moves.empty() ? game.comment : game.moves.back().comment, comment,
                       limits.comment);
        } else if (c == ';') {
            advance();
            // Read as a brace comment reads, so that writing it back in braces changes nothing.
            std::string comment;
            while (more() && peek() != '\n') {
                const char d = take();
                appendCapped(comment, (d == '\r' || d == '\t') ? ' ' : d, limits.comment);
            }
            if (depth == 0)
                appendText(game.moves.empty() ? game.comment : game.moves.back().comment, comment,
                           limits.comment);
        } else if (c == '(') {
            advance();
            ++depth;
        } else if (c == ')') {
            advance();
            if (--depth < 0) {
                error = where() + ": a ')' closes no variation";
                return false;
            }
        } else if (c == '$') {
            advance();
            std::string digits;
            while (std::isdigit(static_cast<unsigned char>(peek())))
                appendCapped(digits, take(), 4);
            if (digits.empty() || digits.size() > 3 || std::stoi(digits) > 255) {
                error = where() + ": '$' needs a number from 0 to 255";
                return false;
            }
            if (depth == 0 && !game.moves.empty() && game.moves.back().nags.size() < limits.nags)
                game.moves.back().nags.push_back(std::stoi(digits));
        } else if (isSymbolChar(c) || c == '*' || c == '.') {
            std::string token = readSymbol();
            if (token.size() > MAX_WORD) {
                error = where() + ": a word is too long";
                return false;
            }
            // A move number, alone or glued to its move ("12.", "12...", "12.Nf3").
            std::size_t digits = 0;
            while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
                ++digits;
            if (digits == token.size()) continue; // a number whose dots come apart
            if (digits > 0 && token[digits] == '.') {
                const std::size_t move = token.find_first_not_of('.', digits);
                if (move == std::string::npos) continue;
                token.erase(0, move);
            }
            token.erase(0, token.find_first_not_of('.')); // "..." before a black move
            if (token.empty()) continue;
            if (isResult(token)) {
                if (depth > 0) continue;
                game.result = token;
                return true;
            }
            if (depth > 0) continue;
            if (!playMove(game, pos, token, error)) return false;
        } else {
            error = where() + ": unexpected character '" + std::string(1, c) + "'";
            return false;
        }
    }
    if (depth > 0) {
        error = where() + ": a variation has no closing ')'";
        return false;
    }
    // No result token: take the tag's, else unfinished.
    const std::string tagged = game.tag("Result");
    game.result = isResult(tagged) ? tagged : "*";
    return true;
}

Result<PgnGame> Reader::readGame() {
    PgnGame game;
    std::string error;
    while (!atEnd() && peek() == '[')
        if (!readTag(game, error)) return Result<PgnGame>::fail(error);
    if (headerTooLong()) {
        pass(PgnLimit::Header, error, "the tags are too long");
        return Result<PgnGame>::fail(error);
    }
    if (!setStart(game, error) || !readMovetext(game, error)) return Result<PgnGame>::fail(error);
    return Result<PgnGame>::ok(std::move(game));
}

} // namespace

Result<PgnGame> readPgn(std::string_view text) {
    const PgnLimits none;
    Reader reader(Source(text), none);
    if (reader.atEnd()) return Result<PgnGame>::fail("no game in the text");
    return reader.readGame();
}

Result<PgnGame> readPgn(std::istream& in, const PgnLimits& limits, PgnLimit* passed) {
    Reader reader(Source(in), limits);
    Result<PgnGame> game =
        reader.atEnd() ? Result<PgnGame>::fail("no game in the text") : reader.readGame();
    if (passed) *passed = reader.passed();
    return game;
}

Result<std::vector<PgnGame>> readPgnGames(std::string_view text) {
    const PgnLimits none;
    Reader reader(Source(text), none);
    std::vector<PgnGame> games;
    while (!reader.atEnd()) {
        Result<PgnGame> game = reader.readGame();
        if (!game) return Result<std::vector<PgnGame>>::fail(game.error());
        games.push_back(*game);
    }
    return Result<std::vector<PgnGame>>::ok(std::move(games));
}

} // namespace chess
