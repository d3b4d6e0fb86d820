#include "analysis/VariationTree.h"

#include "chess/San.h"

#include <iterator>
#include <utility>

namespace analysis {

namespace {

bool isNull(chess::Move move) {
    return move == chess::Move{};
}

// A null move as analysis writes it; one given while in check (no reader keeps such) is passed
// over.
void playOne(chess::Position& pos, chess::Move move) {
    if (!isNull(move))
        pos.play(move);
    else if (!pos.inCheck())
        pos.playNull();
}

const char* glyph(int nag) {
    static const char* const glyphs[] = {"", "!", "?", "!!", "??", "!?", "?!"};
    return nag >= 1 && nag <= 6 ? glyphs[nag] : "";
}

} // namespace

VariationTree::VariationTree(chess::PgnGame game) : game_(std::move(game)) {
    refresh();
}

const chess::PgnLine* VariationTree::lineOf(const std::vector<TreePath::Branch>& branches) const {
    const chess::PgnLine* line = &game_.line;
    for (const TreePath::Branch& branch : branches) {
        if (branch.move >= line->moves.size() ||
            branch.variation >= line->moves[branch.move].variations.size())
            return nullptr;
        line = &line->moves[branch.move].variations[branch.variation];
    }
    return line;
}

void VariationTree::normalise() {
    // The place before a variation's first move is the line's it stands in.
    while (!path_.branches.empty() && path_.plies == 0) {
        path_.plies = path_.branches.back().move;
        path_.branches.pop_back();
    }
}

const chess::PgnLine* VariationTree::resolve(const TreePath& path) const {
    const chess::PgnLine* line = lineOf(path.branches);
    if (!line) return nullptr;
    // A variation is shown from its first move on.
    if (path.plies > line->moves.size() || (!path.branches.empty() && path.plies == 0))
        return nullptr;
    return line;
}

const chess::PgnLine* VariationTree::lineAt(const TreePath& path) const {
    return resolve(path);
}

chess::PgnLine* VariationTree::lineAt(const TreePath& path) {
    return const_cast<chess::PgnLine*>(resolve(path));
}

void VariationTree::refresh() {
    chess::Position pos = game_.start;
    const chess::PgnLine* line = &game_.line;
    for (const TreePath::Branch& branch : path_.branches) {
        for (std::size_t i = 0; i < branch.move; ++i)
            playOne(pos, line->moves[i].move);
        line = &line->moves[branch.move].variations[branch.variation];
    }
    for (std::size_t i = 0; i < path_.plies; ++i)
        playOne(pos, line->moves[i].move);
    position_ = pos;
}

chess::Game VariationTree::gameHere() const {
    std::vector<chess::Move> moves;
    const chess::PgnLine* line = &game_.line;
    for (const TreePath::Branch& branch : path_.branches) {
        for (std::size_t i = 0; i < branch.move; ++i)
            moves.push_back(line->moves[i].move);
        line = &line->moves[branch.move].variations[branch.variation];
    }
    for (std::size_t i = 0; i < path_.plies; ++i)
        moves.push_back(line->moves[i].move);
    for (chess::Move move : moves)
        if (isNull(move)) return chess::Game(position_);
    chess::Game game(game_.start);
    for (chess::Move move : moves)
        game.play(move);
    return game;
}

std::optional<chess::Move> VariationTree::lastMove() const {
    if (path_.plies == 0) return std::nullopt;
    const chess::Move move = lineAt(path_)->moves[path_.plies - 1].move;
    if (isNull(move)) return std::nullopt;
    return move;
}

bool VariationTree::canGoForward() const {
    return path_.plies < lineAt(path_)->moves.size();
}

void VariationTree::play(chess::Move move) {
    chess::PgnLine& line = *lineAt(path_);
    if (path_.plies == line.moves.size()) {
        line.moves.push_back(chess::PgnMove{move, {}, {}, {}});
        ++path_.plies;
    } else if (line.moves[path_.plies].move == move) {
        ++path_.plies;
    } else {
        std::vector<chess::PgnLine>& variations = line.moves[path_.plies].variations;
        std::size_t found = 0;
        while (found < variations.size() &&
               (variations[found].moves.empty() || variations[found].moves.front().move != move))
            ++found;
        if (found == variations.size()) {
            chess::PgnLine fresh;
            fresh.moves.push_back(chess::PgnMove{move, {}, {}, {}});
            variations.push_back(std::move(fresh));
        }
        path_.branches.push_back({path_.plies, found});
        path_.plies = 1;
    }
    refresh();
}

bool VariationTree::back() {
    if (path_.plies > 1 || (path_.plies == 1 && path_.branches.empty())) {
        --path_.plies;
    } else if (!path_.branches.empty()) {
        path_.plies = path_.branches.back().move;
        path_.branches.pop_back();
        normalise();
    } else {
        return false;
    }
    refresh();
    return true;
}

bool VariationTree::forward() {
    if (!canGoForward()) return false;
    ++path_.plies;
    refresh();
    return true;
}

void VariationTree::toStart() {
    path_ = {};
    refresh();
}

void VariationTree::toEnd() {
    path_.plies = lineAt(path_)->moves.size();
    refresh();
}

bool VariationTree::goTo(const TreePath& path) {
    if (!resolve(path)) return false;
    path_ = path;
    refresh();
    return true;
}

bool VariationTree::promote() {
    if (path_.branches.empty()) return false;
    const TreePath::Branch branch = path_.branches.back();
    chess::PgnLine& parent = *const_cast<chess::PgnLine*>(
        lineOf({path_.branches.begin(), std::prev(path_.branches.end())}));
    const auto at = parent.moves.begin() + static_cast<std::ptrdiff_t>(branch.move);
    std::vector<chess::PgnMove> oldTail(std::make_move_iterator(at),
                                        std::make_move_iterator(parent.moves.end()));
    parent.moves.erase(at, parent.moves.end());
    std::vector<chess::PgnLine>& beside = oldTail.front().variations;
    chess::PgnLine promoted = std::move(beside[branch.variation]);
    beside.erase(beside.begin() + static_cast<std::ptrdiff_t>(branch.variation));
    // The line given way becomes the first variation, beside the others that stood there.
    chess::PgnLine demoted;
    demoted.comments = std::move(promoted.comments);
    demoted.after = std::move(promoted.after);
    std::vector<chess::PgnLine> variations = std::move(beside);
    oldTail.front().variations.clear();
    demoted.moves = std::move(oldTail);
    std::vector<chess::PgnMove> newTail = std::move(promoted.moves);
    variations.insert(variations.begin(), std::move(demoted));
    for (chess::PgnLine& own : newTail.front().variations)
        variations.push_back(std::move(own));
    newTail.front().variations = std::move(variations);
    for (chess::PgnMove& move : newTail)
        parent.moves.push_back(std::move(move));
    const std::size_t plies = branch.move + path_.plies;
    path_.branches.pop_back();
    path_.plies = plies;
    refresh();
    return true;
}

bool VariationTree::removeVariation() {
    if (path_.branches.empty()) return false;
    const TreePath::Branch branch = path_.branches.back();
    path_.branches.pop_back();
    path_.plies = branch.move;
    auto* line = const_cast<chess::PgnLine*>(lineOf(path_.branches));
    std::vector<chess::PgnLine>& beside = line->moves[branch.move].variations;
    beside.erase(beside.begin() + static_cast<std::ptrdiff_t>(branch.variation));
    normalise();
    refresh();
    return true;
}

std::vector<VariationTree::Entry> VariationTree::entries() const {
    std::vector<Entry> out;
    addEntries(game_.line, game_.start, {}, 0, out);
    return out;
}

void VariationTree::addEntries(const chess::PgnLine& line, chess::Position pos, TreePath path,
                               int depth, std::vector<Entry>& out) const {
    bool numberBlack = true;
    for (std::size_t i = 0; i < line.moves.size(); ++i) {
        const chess::PgnMove& move = line.moves[i];
        const std::string number = std::to_string(pos.fullmoveNumber());
        if (pos.sideToMove() == chess::Color::White)
            out.push_back({Entry::Kind::Number, number + ".", depth, {}, false});
        else if (numberBlack)
            out.push_back({Entry::Kind::Number, number + "...", depth, {}, false});
        numberBlack = false;
        std::string text = isNull(move.move) ? "--" : chess::sanText(pos, move.move);
        for (int nag : move.nags)
            text += glyph(nag);
        TreePath after = path;
        after.plies = i + 1;
        const bool current = after == path_;
        out.push_back({Entry::Kind::Move, std::move(text), depth, after, current});
        for (std::size_t v = 0; v < move.variations.size(); ++v) {
            TreePath inside = path;
            inside.branches.push_back({i, v});
            inside.plies = 0;
            out.push_back({Entry::Kind::Open, "(", depth + 1, {}, false});
            addEntries(move.variations[v], pos, inside, depth + 1, out);
            out.push_back({Entry::Kind::Close, ")", depth + 1, {}, false});
            numberBlack = true;
        }
        playOne(pos, move.move);
    }
}

} // namespace analysis
