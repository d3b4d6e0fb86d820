#include "chess/Fen.h"
#include "chess/Pgn.h"
#include "chess/PgnTags.h"
#include "chess/San.h"
#include <utility>

namespace chess {

namespace {

// Export format: lines shorter than 80 columns.
constexpr std::size_t LINE_LIMIT = 79;

// Words laid out in lines: one space between two words, or a line break in its place.
class Layout {
public:
    // A word after a space or a line break.
    void word(std::string_view text) {
        std::string full = std::exchange(opening, "") + std::string(text);
        if (lineStart) {
            line += full;
            lineStart = false;
        } else if (mayBreakBefore(full) && !line.empty() &&
                   line.size() + 1 + full.size() > LINE_LIMIT) {
            endLine();
            line = full;
            lineStart = false;
        } else {
            line += ' ';
            line += full;
        }
    }
    // The next word comes right after a '('.
    void open() { opening += '('; }
    void close() {
        if (!opening.empty()) return word(")");
        if (line.size() + 1 > LINE_LIMIT) {
            endLine();
            lineStart = false;
        }
        line += ')';
    }
    void endLine() {
        out += line;
        out += '\n';
        line.clear();
        lineStart = true;
    }
    std::string text() {
        if (!line.empty() || !lineStart) endLine();
        return std::move(out);
    }

private:
    // A line that starts with '%' is an escape line, one that starts with '[' but for a [%...]
    // command looks like a tag to a hasty reader.
    static bool mayBreakBefore(std::string_view w) {
        return w.empty() || (w[0] != '%' && (w[0] != '[' || w.starts_with("[%")));
    }

    std::string out, line, opening;
    bool lineStart = true;
};

// The comment split at its spaces, but for those inside a [%...] command: the places where a
// line may break. A run of spaces gives empty words, so that every space comes back.
std::vector<std::string_view> commentWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t begin = 0;
    bool inCommand = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!inCommand && text.compare(i, 2, "[%") == 0)
            inCommand = true;
        else if (inCommand && text[i] == ']')
            inCommand = false;
        else if (!inCommand && text[i] == ' ') {
            words.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    words.push_back(text.substr(begin));
    return words;
}

void writeComment(Layout& out, std::string_view text) {
    if (text.find('}') != std::string_view::npos) {
        // Only a comment after ';' can hold a closing brace; it ends its line.
        out.word(";" + std::string(text));
        out.endLine();
        return;
    }
    const std::vector<std::string_view> words = commentWords(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string w(words[i]);
        if (i == 0) w.insert(0, "{");
        if (i + 1 == words.size()) w += '}';
        out.word(w);
    }
}

void writeComments(Layout& out, const std::vector<std::string>& comments) {
    for (const std::string& c : comments)
        writeComment(out, c);
}

void writeLine(Layout& out, Position pos, const PgnLine& line) {
    writeComments(out, line.comments);
    bool numberBlack = true; // at a line's start, after a comment or a variation
    for (const PgnMove& m : line.moves) {
        const std::string number = std::to_string(pos.fullmoveNumber());
        if (pos.sideToMove() == Color::White)
            out.word(number + ".");
        else if (numberBlack)
            out.word(number + "...");
        out.word(m.move.isNone() ? "--" : sanText(pos, m.move));
        for (int nag : m.nags)
            out.word("$" + std::to_string(nag));
        writeComments(out, m.comments);
        for (const PgnLine& variation : m.variations) {
            out.open();
            writeLine(out, pos, variation);
            out.close();
            writeComments(out, variation.after);
        }
        numberBlack = !m.comments.empty() || !m.variations.empty();
        if (m.move.isNone())
            pos.playNull();
        else
            pos.play(m.move);
    }
}

std::string quotedValue(std::string_view value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '\\' || c == '"') out += '\\';
        // A tag is one line.
        out += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return out + "\"";
}

std::size_t findTag(const std::vector<PgnTag>& tags, std::string_view name) {
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i].name == name) return i;
    return tags.size();
}

// The game's tags, with the start written where they do not say it: SetUp and FEN after the
// roster tags, or the FEN tag's value replaced.
std::vector<PgnTag> writtenTags(const PgnGame& game) {
    std::vector<PgnTag> tags = game.tags;
    const Result<Position> written = startOfTags(tags);
    if (written && *written == game.start) return tags;
    const std::string fen = writeFen(game.start);
    const std::size_t at = findTag(tags, "FEN");
    if (at < tags.size()) {
        tags[at].value = fen;
        return tags;
    }
    std::size_t after = 0;
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (isRosterOrSetUp(tags[i].name)) after = i + 1;
    std::size_t setUp = findTag(tags, "SetUp");
    if (setUp == tags.size()) {
        tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(after), {"SetUp", "1"});
        setUp = after;
    }
    tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(setUp + 1), {"FEN", fen});
    return tags;
}

} // namespace

std::string writePgn(const PgnGame& game) {
    std::string out;
    for (const PgnTag& t : writtenTags(game))
        out += "[" + t.name + " " + quotedValue(t.value) + "]\n";
    if (!out.empty()) out += "\n";
    Layout movetext;
    writeLine(movetext, game.start, game.line);
    movetext.word(game.result);
    return out + movetext.text() + "\n";
}

} // namespace chess
