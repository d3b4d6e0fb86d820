#include "chess/Fen.h"
#include "chess/Pgn.h"
#include "chess/San.h"
#include <cctype>

namespace chess {

namespace {

// The suffix annotations and the NAG each stands for.
int suffixNag(std::string_view s) {
    static constexpr std::string_view SUFFIXES[] = {"!", "?", "!!", "??", "!?", "?!"};
    for (int i = 0; i < 6; ++i)
        if (s == SUFFIXES[i]) return i + 1;
    return 0;
}

bool isResult(std::string_view s) {
    return s == "1-0" || s == "0-1" || s == "1/2-1/2" || s == "*";
}

bool isSymbolChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '+' || c == '#' ||
           c == '=' || c == ':' || c == '-' || c == '/' || c == '!' || c == '?';
}

// Reads one game at a time from the text; `at` moves past what has been read.
class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    bool atEnd() {
        skipBlank();
        return at >= text.size();
    }
    Result<PgnGame> readGame();

private:
    std::string where() const { return "line " + std::to_string(line); }
    char peek() const { return at < text.size() ? text[at] : '\0'; }
    void advance() {
        if (text[at] == '\n') {
            ++line;
            lineStart = true;
        } else if (text[at] != ' ' && text[at] != '\t' && text[at] != '\r') {
            lineStart = false;
        }
        ++at;
    }
    void skipBlank();
    bool readTag(PgnGame& game, std::string& error);
    std::string readBraceComment(std::string& error);
    std::string readSymbol();
    bool readMovetext(PgnGame& game, std::string& error);
    bool playMove(PgnGame& game, Position& pos, std::string_view token, std::string& error);
    bool setStart(PgnGame& game, std::string& error);

    std::string_view text;
    std::size_t at = 0;
    int line = 1;
    bool lineStart = true;
};

void Reader::skipBlank() {
    while (at < text.size()) {
        const char c = text[at];
        if (c == '%' && lineStart) { // an escape line, for other programs
            while (at < text.size() && text[at] != '\n')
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
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_'))
        name += text[at], advance();
    skipBlank();
    if (name.empty() || peek() != '"') {
        error = where() + ": a tag needs a name and a value in quotes";
        return false;
    }
    advance();
    std::string value;
    while (at < text.size() && peek() != '"' && peek() != '\n') {
        if (peek() == '\\' && at + 1 < text.size()) advance();
        value += text[at];
        advance();
    }
    if (peek() != '"') {
        error = where() + ": the value of tag " + name + " has no closing quote";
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
    while (at < text.size() && peek() != '}') {
        const char c = text[at];
        comment += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
        advance();
    }
    if (at >= text.size()) {
        error = where() + ": a comment has no closing brace";
        return {};
    }
    advance();
    return comment;
}

std::string Reader::readSymbol() {
    std::string symbol;
    while (at < text.size() && (isSymbolChar(peek()) || peek() == '.' || peek() == '*')) {
        symbol += text[at];
        advance();
    }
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

void appendText(std::string& to, std::string_view text) {
    if (text.empty()) return;
    if (!to.empty()) to += ' ';
    to += text;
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
            appendText(game.moves.empty() ? game.comment : game.moves.back().comment, comment);
        } else if (c == ';') {
            // Read as a brace comment reads, so that writing it back in braces changes nothing.
            std::string comment;
            while (at < text.size() && peek() != '\n') {
                comment += (peek() == '\r' || peek() == '\t') ? ' ' : peek();
                advance();
            }
            if (depth == 0)
                appendText(game.moves.empty() ? game.comment : game.moves.back().comment,
                           comment.substr(1));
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
                digits += text[at], advance();
            if (digits.empty() || digits.size() > 3 || std::stoi(digits) > 255) {
                error = where() + ": '$' needs a number from 0 to 255";
                return false;
            }
            if (depth == 0 && !game.moves.empty())
                game.moves.back().nags.push_back(std::stoi(digits));
        } else if (isSymbolChar(c) || c == '*' || c == '.') {
            std::string token = readSymbol();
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
    if (!setStart(game, error) || !readMovetext(game, error)) return Result<PgnGame>::fail(error);
    return Result<PgnGame>::ok(std::move(game));
}

} // namespace

Result<PgnGame> readPgn(std::string_view text) {
    Reader reader(text);
    if (reader.atEnd()) return Result<PgnGame>::fail("no game in the text");
    return reader.readGame();
}

Result<std::vector<PgnGame>> readPgnGames(std::string_view text) {
    Reader reader(text);
    std::vector<PgnGame> games;
    while (!reader.atEnd()) {
        Result<PgnGame> game = reader.readGame();
        if (!game) return Result<std::vector<PgnGame>>::fail(game.error());
        games.push_back(*game);
    }
    return Result<std::vector<PgnGame>>::ok(std::move(games));
}

} // namespace chess
