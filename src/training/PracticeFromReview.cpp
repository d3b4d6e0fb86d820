/*
 * Turns reviewed games into practice positions and merges them into the player's record. The PGN
 * tags tell which sides count, the review's verdicts and evaluations then pick the plies, and
 * addPractice stores what is new until the limit is reached. The collecting step leaves the record
 * alone, so nothing is kept until addPractice runs.
 */
#include "training/PracticeFromReview.h"

#include "chess/Fen.h"
#include "chess/San.h"
#include "chess/Uci.h"

#include <algorithm>

namespace training {
namespace {

// The first tag of that name wins; a missing tag reads as empty text, just like an empty one.
std::string tagValue(const chess::PgnGame& pgn, const std::string& name) {
    for (const chess::PgnTag& tag : pgn.tags)
        if (tag.name == name) return tag.value;
    return {};
}

// "12." for White's move 12, "12..." for Black's, then the move as played with its mark.
std::string moveLabel(const chess::Game& game, std::size_t ply, analysis::Judgement judgement) {
    const chess::Position& at = game.positionAt(ply);
    const int number = at.fullmoveNumber();
    const bool white = at.sideToMove() == chess::Color::White;
    return std::to_string(number) + (white ? ". " : "... ") +
           chess::sanText(at, game.moves()[ply]) + analysis::judgementSuffix(judgement);
}

} // namespace

PlayerSides playerSidesOf(const chess::PgnGame& pgn) {
    const std::string event = tagValue(pgn, "Event");
    if (event == "Two-player game") return {true, true};
    // Tags are compared exactly, so another Event text gives no sides, and practiceFromReview then
    // returns nothing.
    if (event != "Game against the computer") return {};
    return {tagValue(pgn, "White") == "Player", tagValue(pgn, "Black") == "Player"};
}

std::vector<PracticePosition> practiceFromReview(const analysis::GameReview& review,
                                                 PlayerSides sides, const std::string& game) {
    std::vector<PracticePosition> positions;
    const chess::Game& played = review.game();
    for (std::size_t ply = 0; ply < review.plies(); ++ply) {
        const chess::Position& at = played.positionAt(ply);
        // The side comes from the position and not from whether ply is even, since a game may
        // start with Black to move.
        const bool white = at.sideToMove() == chess::Color::White;
        if (white ? !sides.white : !sides.black) continue;
        const analysis::MoveVerdict verdict = review.verdict(ply);
        if (verdict.judgement != analysis::Judgement::Mistake &&
            verdict.judgement != analysis::Judgement::Blunder)
            continue;
        const std::optional<analysis::PositionEval>& eval = review.eval(ply);
        if (!eval || eval->line.empty()) continue;
        PracticePosition p;
        p.fen = chess::writeFen(at);
        p.played = chess::uciText(played.moves()[ply]);
        p.best = chess::uciText(eval->line.front());
        p.bestWin = verdict.winBefore;
        p.game = game;
        p.moveLabel = moveLabel(played, ply, verdict.judgement);
        positions.push_back(std::move(p));
    }
    return positions;
}

std::size_t addPractice(TrainingRecord& record, const std::vector<PracticePosition>& positions) {
    std::size_t added = 0;
    for (const PracticePosition& p : positions) {
        // With 499 stored and three new ones, the first is added, the loop ends and the result is
        // 1.
        if (record.practice.size() >= kMaxPractice) break;
        // The scan covers positions added earlier in this call too, so a repeat within the list is
        // stored once.
        const bool known = std::any_of(
            record.practice.begin(), record.practice.end(),
            [&](const PracticePosition& q) { return q.fen == p.fen && q.played == p.played; });
        if (known) continue;
        record.practice.push_back(p);
        ++added;
    }
    return added;
}

} // namespace training
