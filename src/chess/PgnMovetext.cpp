/*
 * Reads a game's movetext into a tree of lines, whose moves hold their own comments, NAGs and
 * variations. A loop hands each item, by its first character, to a reader that stores it in the
 * top frame of a stack: the main line at the bottom, above it one frame for each open variation.
 * Moves are played as they come, so the game's start must be set before. The first failure ends
 * the reading; otherwise a result in the main line does, or the next game's tags or the end of the
 * text.
 */
#include "chess/PgnParse.h"
#include "chess/San.h"
#include "chess/Uci.h"
#include <cctype>
#include <utility>

namespace chess {

namespace {

bool isResult(std::string_view s) {
    return s == "1-0" || s == "0-1" || s == "1/2-1/2" || s == "*";
}

bool isSymbolChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '+' || c == '#' ||
           c == '=' || c == ':' || c == '-' || c == '/' || c == '!' || c == '?' || c == '.' ||
           c == '*';
}

bool isNullMove(std::string_view s) {
    return s == "--" || s == "Z0" || s == "0000" || s == "@@@@";
}

// The NAG an annotator's symbol stands for, after a move or alone; 0 for none.
int symbolNag(std::string_view s) {
    static constexpr std::pair<std::string_view, int> SYMBOLS[] = {
        {"!", 1},    {"?", 2},    {"!!", 3},   {"??", 4},   {"!?", 5},
        {"?!", 6},   {"=", 10},   {"+=", 14},  {"+/=", 14}, {"=+", 15},
        {"=/+", 15}, {"+/-", 16}, {"-/+", 17}, {"+-", 18},  {"-+", 19}};
    for (const auto& [symbol, nag] : SYMBOLS)
        if (s == symbol) return nag;
    return 0;
}

// A line being read, and where its moves stand.
struct Frame {
    // For a variation this points into the parent's last move. Only the top frame's line grows, so
    // the vectors holding the lines below stay put while it is open.
    PgnLine* line;
    Position pos;    // before the line's next move
    Position before; // before its last move, where a variation of that move starts
    // The variation that closed last, while comments after it come.
    PgnLine* closed = nullptr;
    // NAGs before the line's first move go to that move.
    std::vector<int> nags;
};

class MovetextReader {
public:
    MovetextReader(PgnCursor& in, const PgnLimits& limits, PgnGame& game, PgnFailure& failure)
        : in(in), limits(limits), game(game), failure(failure) {
        stack.push_back({&game.line, game.start, game.start, nullptr, {}});
    }

    bool read();

private:
    bool fail(std::string message, std::size_t at, PgnLimit limit = PgnLimit::None) {
        failure = {in.where() + ": " + std::move(message), limit, at};
        return false;
    }
    std::vector<std::string>& commentTarget();
    void addComment(std::string text);
    bool readBraceComment();
    void readLineComment();
    bool openVariation();
    bool closeVariation();
    bool readNag();
    void addNag(int nag);
    bool readSymbol();
    bool playMove(std::string_view token, std::size_t at);
    Result<Move> parseMove(const Position& pos, std::string_view text) const;
    bool finish();

    PgnCursor& in;
    const PgnLimits& limits;
    PgnGame& game;
    PgnFailure& failure;
    std::vector<Frame> stack;
    std::size_t moves = 0;
    bool finished = false; // the result is read
};

// A comment belongs to what stands right before it: the variation that just closed, else the
// line's last move, else the line itself while it has no moves.
std::vector<std::string>& MovetextReader::commentTarget() {
    Frame& top = stack.back();
    if (top.closed) return top.closed->after;
    if (!top.line->moves.empty()) return top.line->moves.back().comments;
    return top.line->comments;
}

// limits.comment caps all the comments of one target together, each counted with one byte more.
// With a limit of 10 and "abcd" already there, held is 5 and the new text is cut to 5 bytes, or
// slightly more to finish a UTF-8 character.
void MovetextReader::addComment(std::string text) {
    std::vector<std::string>& to = commentTarget();
    if (limits.comment == PgnLimits::NONE) return to.push_back(std::move(text));
    std::size_t held = 0;
    for (const std::string& c : to)
        held += c.size() + 1;
    // held can be past the limit already, and without this return the unsigned subtraction below
    // would wrap to a huge number.
    if (held >= limits.comment) return;
    std::string cut;
    for (char c : text)
        appendCapped(cut, c, limits.comment - held);
    to.push_back(std::move(cut));
}

// Line breaks read as spaces, so that a comment broken over lines reads as it was written.
bool MovetextReader::readBraceComment() {
    const std::size_t at = in.offset();
    in.advance(); // '{'
    std::string text;
    while (in.more() && in.peek() != '}') {
        const char c = in.take();
        // The '\r' of a "\r\n" is dropped and its '\n' becomes the space, so one line break gives
        // one space.
        if (c == '\r' && in.peek() == '\n') continue;
        const char kept = (c == '\n' || c == '\r') ? ' ' : c;
        if (limits.comment == PgnLimits::NONE)
            text += kept;
        else
            appendCapped(text, kept, limits.comment);
    }
    if (!in.more()) return fail("a comment has no closing brace", at);
    in.advance();
    addComment(std::move(text));
    return true;
}

// Read as a brace comment reads, so that writing it back in braces changes nothing.
void MovetextReader::readLineComment() {
    in.advance(); // ';'
    std::string text;
    // The '\n' is left for skipPgnBlank. The end of the text closes the comment as well, so this
    // reader cannot fail.
    while (in.more() && in.peek() != '\n') {
        const char c = in.take();
        if (c == '\r' && in.peek() == '\n') continue;
        const char kept = c == '\r' ? ' ' : c;
        if (limits.comment == PgnLimits::NONE)
            text += kept;
        else
            appendCapped(text, kept, limits.comment);
    }
    addComment(std::move(text));
}

bool MovetextReader::openVariation() {
    const std::size_t at = in.offset();
    in.advance();
    Frame& top = stack.back();
    if (top.line->moves.empty()) return fail("a variation comes before any move", at);
    // The stack counts the main line too: with a depth of 1 the first variation opens at size 1,
    // and one inside it is refused at size 2.
    if (stack.size() > limits.depth)
        return fail("variations are nested deeper than " + std::to_string(limits.depth), at,
                    PgnLimit::Depth);
    // Cleared before emplace_back, which may move the variations that closed points into.
    top.closed = nullptr;
    PgnLine& variation = top.line->moves.back().variations.emplace_back();
    // A variation replaces the last move: in "1. e4 e5 (1... c5)" c5 is played from the position
    // after e4. The push below may move the frames, so top must not be used after it.
    const Position from = top.before;
    stack.push_back({&variation, from, from, nullptr, {}});
    return true;
}

bool MovetextReader::closeVariation() {
    const std::size_t at = in.offset();
    in.advance();
    if (stack.size() == 1) return fail("a ')' closes no variation", at);
    const bool empty = stack.back().line->moves.empty() && stack.back().line->comments.empty();
    // Popped first, so that the back of the stack is the parent. Its last move got no variation
    // since this one opened, so the last one there is the line just closed.
    stack.pop_back();
    std::vector<PgnLine>& variations = stack.back().line->moves.back().variations;
    // "()" holds nothing to keep.
    if (empty) variations.pop_back();
    stack.back().closed = empty ? nullptr : &variations.back();
    return true;
}

void MovetextReader::addNag(int nag) {
    Frame& top = stack.back();
    std::vector<int>& to = top.line->moves.empty() ? top.nags : top.line->moves.back().nags;
    if (to.size() < limits.nags) to.push_back(nag);
}

bool MovetextReader::readNag() {
    const std::size_t at = in.offset();
    in.advance(); // '$'
    std::string digits;
    // Four digits are enough to show a number that is too long: "$12345" keeps "1234" and is
    // refused by its size, so stoi gets one to three digits.
    while (std::isdigit(static_cast<unsigned char>(in.peek())))
        appendCapped(digits, in.take(), 4);
    if (digits.empty() || digits.size() > 3 || std::stoi(digits) > 255)
        return fail("'$' needs a number from 0 to 255", at);
    addNag(std::stoi(digits));
    return true;
}

// SAN is tried first, then UCI text, then the king's move onto its rook. When nothing fits, the
// SAN error is the one reported.
Result<Move> MovetextReader::parseMove(const Position& pos, std::string_view text) const {
    Result<Move> san = parseSan(pos, text);
    if (san || !isUciMoveText(text)) return san;
    if (Result<Move> uci = parseUci(pos, text)) return uci;
    // The king onto its own rook, as Chess960 programs write castling.
    const Square from = *parseSquare(text.substr(0, 2)), to = *parseSquare(text.substr(2, 2));
    // The direction gives the castling side: "e1h1" has to > from and is tried as "O-O", "e1a1" as
    // "O-O-O". parseSan still decides whether it can be played.
    const Piece king = pos.pieceOn(from);
    if (typeOf(king) == PieceType::King &&
        pos.pieceOn(to) == makePiece(colorOf(king), PieceType::Rook))
        if (Result<Move> castle = parseSan(pos, to > from ? "O-O" : "O-O-O")) return castle;
    return san;
}

bool MovetextReader::playMove(std::string_view token, std::size_t at) {
    Frame& top = stack.back();
    std::size_t end = token.size();
    // The marks come off first, so that "exd6e.p.!" loses its "!" and then its "e.p.".
    while (end > 0 && (token[end - 1] == '!' || token[end - 1] == '?'))
        --end;
    std::string_view text = token.substr(0, end);
    if (text.size() > 4 && text.ends_with("e.p.")) text.remove_suffix(4);
    Move move{};
    if (!isNullMove(text)) {
        Result<Move> parsed = parseMove(top.pos, text);
        if (!parsed) {
            const std::string number = std::to_string(top.pos.fullmoveNumber()) +
                                       (top.pos.sideToMove() == Color::White ? ". " : "... ");
            return fail(number + std::string(token) + ": " + parsed.error(), at);
        }
        move = *parsed;
    } else if (top.pos.inCheck()) {
        return fail("a null move while in check", at);
    }
    // Counted over the main line and the variations together, while the ply limit below holds for
    // the main line alone.
    if (++moves > limits.moves)
        return fail("the game has more than " + std::to_string(limits.moves) + " moves", at,
                    PgnLimit::Moves);
    if (stack.size() == 1 && top.line->moves.size() >= limits.plies)
        return fail("the game has too many moves", at, PgnLimit::Plies);
    PgnMove played{move, std::exchange(top.nags, {}), {}, {}};
    top.closed = nullptr;
    top.line->moves.push_back(std::move(played));
    // The move must be in the line already, or addNag would put the NAG on the move before it.
    if (int nag = symbolNag(token.substr(end))) addNag(nag);
    top.before = top.pos;
    if (move.isNone())
        top.pos.playNull();
    else
        top.pos.play(move);
    return true;
}

// A move, a move number, a result or an annotator's symbol.
bool MovetextReader::readSymbol() {
    const std::size_t at = in.offset();
    std::string token;
    // The whole word is taken but at most 256 bytes are kept, one more than allowed, which shows
    // that it was too long.
    while (in.more() && isSymbolChar(in.peek()))
        appendCapped(token, in.take(), MAX_WORD + 1);
    if (token.size() > MAX_WORD) return fail("a word is too long", at, PgnLimit::Word);
    // Comes before the digits are counted, or "0000" would pass for a move number.
    if (isNullMove(token)) return playMove(token, at);
    // A move number, alone or glued to its move ("12.", "12...", "12.Nf3").
    std::size_t digits = 0;
    while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
        ++digits;
    if (digits == token.size()) return true; // a number whose dots come apart
    // Digits count as a move number only before a dot, so "1-0" and "0-0" keep theirs.
    if (digits > 0 && token[digits] == '.') token.erase(0, digits);
    // With dots alone the search gives npos, which erases the whole token: "12..." becomes "..."
    // and then empty.
    token.erase(0, token.find_first_not_of('.')); // "..." before a black move
    if (token.empty() || token == "e.p.") return true;
    if (isResult(token)) {
        if (stack.size() > 1) return true; // a variation's own end says nothing of the game
        game.result = token;
        finished = true;
        return true;
    }
    if (int nag = symbolNag(token)) {
        addNag(nag);
        return true;
    }
    return playMove(token, at);
}

// Reached when no result ended the movetext. A result counts only with no variation open, so it
// needs no such check.
bool MovetextReader::finish() {
    if (stack.size() > 1) return fail("a variation has no closing ')'", in.offset());
    return true;
}

bool MovetextReader::read() {
    for (;;) {
        skipPgnBlank(in);
        // The next game's tags: this one had no result.
        if (!in.more() || in.peek() == '[') break;
        const char c = in.peek();
        bool ok = true;
        if (c == '{')
            ok = readBraceComment();
        else if (c == ';')
            readLineComment();
        else if (c == '(')
            ok = openVariation();
        else if (c == ')')
            ok = closeVariation();
        else if (c == '$')
            ok = readNag();
        else if (isSymbolChar(c))
            ok = readSymbol();
        else
            return fail("unexpected character '" + std::string(1, c) + "'", in.offset());
        if (!ok) return false;
        if (finished) return true;
    }
    if (!finish()) return false;
    // No result stood in the movetext, so the tag gives it; a value that is no result, such as
    // "?", becomes "*".
    const std::string tagged = game.tag("Result");
    game.result = isResult(tagged) ? tagged : "*";
    return true;
}

} // namespace

bool readMovetext(PgnCursor& in, const PgnLimits& limits, PgnGame& game, PgnFailure& failure) {
    return MovetextReader(in, limits, game, failure).read();
}

} // namespace chess
