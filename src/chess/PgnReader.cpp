#include "chess/Pgn.h"
#include "chess/PgnParse.h"
#include "chess/PgnTags.h"
#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace chess {

namespace {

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

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

void appendCapped(std::string& to, char c, std::size_t limit) {
    if (to.size() < limit || (isContinuationByte(c) && endsInsideCharacter(to))) to += c;
}

void skipPgnBlank(PgnCursor& in) {
    while (in.more()) {
        const unsigned char c = static_cast<unsigned char>(in.peek());
        if (c == '%' && in.lineStart()) { // an escape line, for other programs
            while (in.more() && in.peek() != '\n')
                in.advance();
        } else if (std::isspace(c)) {
            in.advance();
        } else if (c == 0xEF) { // a byte-order mark, as Windows programs begin a file
            in.advance();
            if (static_cast<unsigned char>(in.peek()) == 0xBB) in.advance();
            if (static_cast<unsigned char>(in.peek()) == 0xBF) in.advance();
        } else {
            return;
        }
    }
}

struct PgnReader::State {
    explicit State(PgnCursor cursor, const PgnLimits& limits) : in(cursor), limits(limits) {}

    bool readTag(std::vector<PgnTag>& tags, std::size_t begin, PgnFailure& failure);
    // inTags: whether a refusal came while the tags were read.
    bool readGame(PgnEntry& entry, PgnFailure& failure, bool& inTags);
    void skipToNextGame(bool inTags);

    PgnCursor in;
    PgnLimits limits;
    // The first tag of the next game, read when a game had no movetext.
    std::optional<PgnTag> carried;
    std::size_t carriedBegin = 0;
    std::size_t lookedFrom = 0;
};

bool PgnReader::State::readTag(std::vector<PgnTag>& tags, std::size_t begin, PgnFailure& failure) {
    const std::size_t at = in.offset();
    auto fail = [&](const std::string& message, PgnLimit limit = PgnLimit::None) {
        failure = {in.where() + ": " + message, limit, at};
        return false;
    };
    in.advance(); // '['
    skipPgnBlank(in);
    std::string name;
    while (in.more() && isNameChar(in.peek()))
        appendCapped(name, in.take(), MAX_WORD + 1);
    if (name.size() > MAX_WORD) return fail("a tag name is too long", PgnLimit::Word);
    skipPgnBlank(in);
    if (name.empty() || in.peek() != '"') return fail("a tag needs a name and a value in quotes");
    in.advance();
    std::string value;
    std::size_t length = 0;
    while (in.more() && in.peek() != '"' && in.peek() != '\n') {
        if (in.offset() - begin > limits.headerBytes)
            return fail("the tags are too long", PgnLimit::Header);
        char c = in.take();
        // Only \" and \\ are escapes; any other backslash is itself (a Windows path).
        if (c == '\\' && (in.peek() == '"' || in.peek() == '\\')) c = in.take();
        // A tag is one line: a stray carriage return reads as the space the writer makes of it.
        else if (c == '\r')
            c = ' ';
        appendCapped(value, c, limits.tagValue);
        ++length;
    }
    if (in.peek() != '"') return fail("the value of tag " + name + " has no closing quote");
    // A start position cut short would be another position.
    if (name == "FEN" && length > value.size()) return fail("the FEN tag is too long");
    in.advance();
    skipPgnBlank(in);
    if (in.peek() != ']') return fail("tag " + name + " has no closing bracket");
    in.advance();
    tags.push_back({std::move(name), std::move(value)});
    return true;
}

bool PgnReader::State::readGame(PgnEntry& entry, PgnFailure& failure, bool& inTags) {
    PgnGame game;
    inTags = true;
    if (carried) entry.tags.push_back(*std::exchange(carried, std::nullopt));
    int lastTagLine = entry.tags.empty() ? 0 : in.line();
    bool movetext = true;
    while (in.more() && in.peek() == '[') {
        const std::size_t at = in.offset();
        const int line = in.line();
        if (!readTag(entry.tags, lookedFrom, failure)) return false;
        // A tag the game has already, after a blank line: the next game's, this one has no moves.
        const bool repeated = std::count_if(entry.tags.begin(), entry.tags.end(), [&](auto& t) {
                                  return t.name == entry.tags.back().name;
                              }) > 1;
        if (repeated && lastTagLine != 0 && line > lastTagLine + 1) {
            carried = std::move(entry.tags.back());
            carriedBegin = at;
            entry.tags.pop_back();
            movetext = false;
            break;
        }
        lastTagLine = in.line();
        skipPgnBlank(in);
    }
    inTags = false;
    if (in.offset() - lookedFrom > limits.headerBytes) {
        failure = {in.where() + ": the tags are too long", PgnLimit::Header, in.offset()};
        return false;
    }
    game.tags = entry.tags;
    bool variant = false;
    Result<Position> start = startOfTags(game.tags, &variant);
    if (!start) {
        failure = {start.error(), variant ? PgnLimit::Variant : PgnLimit::None, in.offset()};
        return false;
    }
    game.start = *start;
    if (!movetext) {
        const std::string tagged = game.tag("Result");
        game.result = tagged == "1-0" || tagged == "0-1" || tagged == "1/2-1/2" ? tagged : "*";
    } else if (!readMovetext(in, limits, game, failure)) {
        return false;
    }
    entry.game = Result<PgnGame>::ok(std::move(game));
    return true;
}

// After a refusal: past the rest of the game's tags when it failed there, then to the next line
// that begins with '['.
void PgnReader::State::skipToNextGame(bool inTags) {
    if (!inTags && in.lineStart() && in.peek() == '[') return;
    auto skipLine = [this] {
        while (in.more() && in.peek() != '\n')
            in.advance();
        if (in.more()) in.advance();
    };
    skipLine();
    if (inTags)
        while (in.more() && in.peek() == '[')
            skipLine();
    while (in.more()) {
        while (in.more() && (in.peek() == ' ' || in.peek() == '\t'))
            in.advance();
        if (in.peek() == '[') return;
        skipLine();
    }
}

PgnReader::PgnReader(std::string_view text, PgnLimits limits)
    : state(std::make_unique<State>(PgnCursor(text), limits)) {}

PgnReader::PgnReader(std::istream& in, PgnLimits limits)
    : state(std::make_unique<State>(PgnCursor(in), limits)) {}

PgnReader::~PgnReader() = default;

bool PgnReader::next(PgnEntry& entry) {
    PgnCursor& in = state->in;
    // The tags must end within the limit from where this game was looked for.
    state->lookedFrom = state->carried ? state->carriedBegin : in.offset();
    skipPgnBlank(in);
    if (!in.more() && !state->carried) return false;
    entry = PgnEntry{};
    entry.begin = state->carried ? state->carriedBegin : in.offset();
    PgnFailure failure;
    bool inTags = true;
    if (!state->readGame(entry, failure, inTags)) {
        entry.game = Result<PgnGame>::fail(failure.message);
        entry.passed = failure.limit;
        state->skipToNextGame(inTags);
    }
    // A tag carried to the next game is that game's first byte.
    entry.end = state->carried ? state->carriedBegin : in.offset();
    return true;
}

Result<PgnGame> readPgn(std::string_view text, const PgnLimits& limits) {
    PgnReader reader(text, limits);
    PgnEntry entry;
    if (!reader.next(entry)) return Result<PgnGame>::fail("no game in the text");
    return entry.game;
}

Result<PgnGame> readPgn(std::istream& in, const PgnLimits& limits, PgnLimit* passed) {
    PgnReader reader(in, limits);
    PgnEntry entry;
    if (!reader.next(entry)) return Result<PgnGame>::fail("no game in the text");
    if (passed) *passed = entry.passed;
    return entry.game;
}

Result<std::vector<PgnGame>> readPgnGames(std::string_view text, const PgnLimits& limits) {
    PgnReader reader(text, limits);
    std::vector<PgnGame> games;
    PgnEntry entry;
    while (reader.next(entry)) {
        if (!entry.game) return Result<std::vector<PgnGame>>::fail(entry.game.error());
        games.push_back(*entry.game);
    }
    return Result<std::vector<PgnGame>>::ok(std::move(games));
}

} // namespace chess
