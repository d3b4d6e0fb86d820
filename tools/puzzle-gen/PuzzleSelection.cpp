#include "puzzle-gen/PuzzleSelection.h"

#include <algorithm>

#include "chess/Fen.h"
#include "puzzle-gen/PuzzleRating.h"
#include "puzzle-gen/PuzzleRules.h"
#include "puzzle-gen/PuzzleShape.h"

namespace puzzlegen {

namespace {

bool repeats(const LineShape& shape, const std::string& game, const TakenKeys& taken) {
    if (auto it = taken.games.find(game);
        !game.empty() && it != taken.games.end() && !farApart(shape.start, it->second))
        return true;
    for (const auto& p : shape.positions)
        if (taken.positions.count(p)) return true;
    for (const auto& start : taken.starts)
        if (likeness(start, shape.start) >= kSameGameLikeness) return true;
    return false;
}

const Measures* measuresOf(const Candidate& c, const SelectRules& rules) {
    if (!rules.measures) return nullptr;
    auto it = rules.measures->find({c.fen, c.moves});
    return it == rules.measures->end() ? nullptr : &it->second;
}

// The rating, or nullopt when the rules leave the candidate out.
std::optional<int> admit(const Candidate& c, const PuzzleShape& shape, const SelectRules& rules) {
    if (!shape.valid || shape.padded()) return std::nullopt;
    const Measures* m = measuresOf(c, rules);
    // Two independent engines must both find the defender lost: one engine's scale alone
    // (Ethereal's runs wider than Stockfish's) condemns sound blunders.
    if (rules.needStanding &&
        (!m || !m->standings ||
         (m->standing < rules.minStanding && m->secondStanding < rules.minStanding)))
        return std::nullopt;
    if (m && m->efforts) return puzzleRating(shape, m->effort, m->secondEffort);
    if (rules.measures) return std::nullopt; // a survey that missed it: no fair rating
    return puzzleRating(shape, c.effort, c.effort);
}

bool checkOrKing(const Candidate& c) {
    chess::Result<chess::Position> start = chess::readFen(c.fen);
    MoveList moves = splitMoves(c.moves);
    return start && !moves.empty() && checkOrKingStart(*start, moves[0]);
}

} // namespace

namespace {

bool take(const Candidate& c, int rating, TakenKeys& taken, std::vector<Candidate>& chosen) {
    LineShape shape = lineShape(c.fen, c.moves);
    if (!shape.valid || repeats(shape, c.game, taken)) return false;
    if (!c.game.empty()) taken.games[c.game].push_back(shape.start);
    taken.positions.insert(shape.positions.begin(), shape.positions.end());
    taken.starts.push_back(shape.start);
    chosen.push_back(c);
    chosen.back().rating = rating;
    return true;
}

} // namespace

std::vector<Candidate> selectPuzzles(const std::vector<Candidate>& candidates, size_t count,
                                     TakenKeys& taken, const SelectRules& rules) {
    std::vector<Candidate> chosen;
    std::vector<std::pair<const Candidate*, int>> overShare;
    size_t checkOrKingLeft = count * static_cast<size_t>(rules.checkOrKingShare) / 100;
    for (const auto& c : candidates) {
        if (chosen.size() == count) break;
        std::optional<int> rating = admit(c, puzzleShape(c.fen, c.moves), rules);
        if (!rating) continue;
        bool special = checkOrKing(c);
        if (special && checkOrKingLeft == 0) {
            overShare.emplace_back(&c, *rating);
            continue;
        }
        if (take(c, *rating, taken, chosen) && special) --checkOrKingLeft;
    }
    // The share is a preference: a theme short of quiet starts is filled with the others.
    for (const auto& [c, rating] : overShare) {
        if (chosen.size() == count) break;
        take(*c, rating, taken, chosen);
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const Candidate& a, const Candidate& b) {
        return a.rating != b.rating ? a.rating < b.rating : a.fen < b.fen;
    });
    return chosen;
}

} // namespace puzzlegen
