/*
 * Works out from a game's tags where it starts. startOfTags lowers the Variant tag's value and
 * refuses all but chess and Chess960; then it reads the FEN tag, or takes the standard start when
 * a chess game has none. A Chess960 FEN first has its castling letters turned into chess's, so
 * that readFen gets the usual form.
 */
#include "chess/PgnTags.h"
#include "chess/Fen.h"
#include <algorithm>
#include <cctype>

namespace chess {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A game with no Variant tag gives an empty name and counts as chess.
bool isChess(const std::string& variant) {
    return variant.empty() || variant == "standard" || variant == "chess" || variant == "normal" ||
           variant == "from position";
}

bool isChess960(const std::string& variant) {
    return variant == "chess960" || variant == "chess 960" || variant == "fischerandom" ||
           variant == "fischer random" || variant == "fischerrandom" || variant == "960";
}

// A Chess960 castling field in file letters ("HAha", "Ha") as chess's KQkq, when the letters
// name the corner rooks; the FEN as it was otherwise.
std::string withChessCastling(std::string_view fen) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < fen.size()) {
        // The last field ends where the text does, and a run of spaces gives no empty fields.
        const std::size_t space = std::min(fen.find(' ', at), fen.size());
        if (space > at) fields.emplace_back(fen.substr(at, space - at));
        at = space + 1;
    }
    if (fields.size() != 6) return std::string(fen);
    std::string castling;
    for (char c : fields[2]) {
        // "HAha" becomes "KQkq", while "K" or "-" passes as it is. A letter such as 'G' is not
        // found below, and the FEN goes back unchanged for readFen to judge.
        const char letter = c == 'H' ? 'K' : c == 'A' ? 'Q' : c == 'h' ? 'k' : c == 'a' ? 'q' : c;
        if (std::string_view("KQkq-").find(letter) == std::string_view::npos)
            return std::string(fen);
        castling += letter;
    }
    fields[2] = castling;
    std::string out;
    for (const std::string& field : fields)
        out += (out.empty() ? "" : " ") + field;
    return out;
}

// The first tag of that name wins. A missing tag reads the same as one with an empty value, so
// hasTag is needed to tell them apart.
std::string tagValue(const std::vector<PgnTag>& tags, std::string_view name) {
    for (const PgnTag& t : tags)
        if (t.name == name) return t.value;
    return {};
}

bool hasTag(const std::vector<PgnTag>& tags, std::string_view name) {
    return std::any_of(tags.begin(), tags.end(),
                       [name](const PgnTag& t) { return t.name == name; });
}

} // namespace

bool isRosterOrSetUp(std::string_view name) {
    for (std::string_view roster : SEVEN_TAGS)
        if (name == roster) return true;
    return name == "SetUp" || name == "FEN";
}

Result<Position> startOfTags(const std::vector<PgnTag>& tags, bool* variant) {
    const std::string name = lowered(tagValue(tags, "Variant"));
    const bool chess960 = isChess960(name);
    // True while the variant is checked, so that a refusal there counts as the variant's; false
    // again before the FEN is looked at.
    if (variant) *variant = true;
    if (!chess960 && !isChess(name))
        return Result<Position>::fail("a game of " + tagValue(tags, "Variant") +
                                      ": only chess and Chess960 games are read");
    if (variant) *variant = false;
    if (!hasTag(tags, "FEN")) {
        if (chess960) return Result<Position>::fail("a Chess960 game without its start (FEN)");
        return Result<Position>::ok(Position());
    }
    const std::string fen = tagValue(tags, "FEN");
    Result<Position> start = readFen(chess960 ? withChessCastling(fen) : fen);
    if (start || !chess960) {
        if (!start) return Result<Position>::fail("the FEN tag is no position: " + start.error());
        return start;
    }
    if (variant) *variant = true;
    return Result<Position>::fail("a Chess960 game whose castling is not chess's (king on e1 or "
                                  "e8, rook in the corner): it cannot be played here");
}

} // namespace chess
