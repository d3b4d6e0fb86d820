#include "analysis/ReviewPgn.h"

#include "analysis/ReviewCommands.h"
#include "chess/MoveGen.h"

#include <algorithm>
#include <cstdio>

namespace analysis {

namespace {
constexpr std::string_view WHITE_ACCURACY = "WhiteAccuracy";
constexpr std::string_view BLACK_ACCURACY = "BlackAccuracy";

// The review's eval first in the position's comments; earlier commands give way, and a comment
// that held nothing else goes. Comments without them stay as they were written.
void mergeCommands(std::vector<std::string>& comments, const std::string& commands) {
    std::vector<std::string> kept;
    for (std::string& comment : comments) {
        if (!hasReviewCommand(comment)) {
            kept.push_back(std::move(comment));
            continue;
        }
        std::string words = withoutReviewCommands(comment);
        if (!words.empty()) kept.push_back(std::move(words));
    }
    if (!commands.empty()) {
        if (kept.empty())
            kept.push_back(commands);
        else
            kept.front() = kept.front().empty() ? commands : commands + " " + kept.front();
    }
    comments = std::move(kept);
}

// A line as the review writes one: moves alone, but for the eval after the first, so that no
// variation of the game's own is taken for one.
bool isReviewLine(const chess::PgnLine& line) {
    if (line.moves.empty() || !line.comments.empty() || !line.after.empty()) return false;
    for (std::size_t i = 0; i < line.moves.size(); ++i) {
        const chess::PgnMove& m = line.moves[i];
        if (m.move.isNone() || !m.nags.empty() || !m.variations.empty()) return false;
        if (i > 0 && !m.comments.empty()) return false;
    }
    const std::vector<std::string>& first = line.moves.front().comments;
    return first.size() == 1 && isEvalCommand(first.front());
}

// A file the review wrote: it says so with its accuracy tags.
bool writtenByReview(const chess::PgnGame& pgn) {
    return !pgn.tag(WHITE_ACCURACY).empty() || !pgn.tag(BLACK_ACCURACY).empty();
}

bool isForced(const chess::Position& pos) {
    return chess::legalMoves(pos).size() == 1;
}

// The engine's line as a variation of the move played, with the position's eval after its first
// move: where the engine would have played another move, and in a file that does not say the
// review wrote it (a review with no judged move has no accuracy), where it would have played the
// same. A forced move needs no line.
void setBetterLine(chess::PgnMove& move, const std::optional<PositionEval>& eval, bool compact,
                   bool forced) {
    std::erase_if(move.variations, isReviewLine);
    if (!eval || eval->line.empty() || forced) return;
    if (compact && eval->line.front() == move.move) return;
    const std::string command = evalCommand(eval->score);
    if (command.empty()) return;
    chess::PgnLine line;
    for (std::size_t i = 0; i < eval->line.size() && i < MAX_LINE_PLIES; ++i)
        line.moves.push_back({eval->line[i], {}, {}, {}});
    line.moves.front().comments.push_back(command);
    move.variations.push_back(std::move(line));
}

std::vector<chess::Move> reviewLineOf(const chess::PgnMove& move) {
    std::vector<chess::Move> line;
    for (const chess::PgnLine& variation : move.variations) {
        if (!isReviewLine(variation)) continue;
        for (const chess::PgnMove& m : variation.moves) {
            if (line.size() == MAX_LINE_PLIES) break;
            line.push_back(m.move);
        }
        break;
    }
    return line;
}

// Where the move played was the engine's own, the review wrote no line: it is that move and the
// engine's line from the next position.
std::vector<chess::Move> playedLine(const GameReview& review, std::size_t ply) {
    std::vector<chess::Move> line{review.game().moves()[ply]};
    if (const auto& next = review.eval(ply + 1))
        for (std::size_t i = 0; i < next->line.size() && line.size() < MAX_LINE_PLIES; ++i)
            line.push_back(next->line[i]);
    return line;
}

std::string percentText(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The review's mark takes the place of the move-quality glyphs ($1 to $6); a move it does not
// mark keeps the file's own (an annotator's "!").
void setJudgementNag(chess::PgnMove& move, Judgement judgement) {
    const int nag = judgementNag(judgement);
    if (nag == 0) return;
    std::erase_if(move.nags, [](int n) { return n >= 1 && n <= 6; });
    move.nags.insert(move.nags.begin(), nag);
}

const std::vector<std::string>& commentsOf(const chess::PgnGame& pgn, std::size_t position) {
    return position == 0 ? pgn.line.comments : pgn.line.moves[position - 1].comments;
}
} // namespace

void annotatePgn(chess::PgnGame& pgn, const GameReview& review) {
    for (chess::Color side : {chess::Color::White, chess::Color::Black}) {
        const std::optional<double> accuracy = review.accuracy(side);
        if (accuracy)
            pgn.setTag(side == chess::Color::White ? WHITE_ACCURACY : BLACK_ACCURACY,
                       percentText(*accuracy));
    }
    const bool compact = writtenByReview(pgn);
    const chess::Game& game = review.game();
    auto commandAt = [&](std::size_t position) -> std::string {
        const auto& eval = review.eval(position);
        return eval ? evalCommand(eval->score) : std::string();
    };
    mergeCommands(pgn.line.comments, commandAt(0));
    for (std::size_t ply = 0; ply < pgn.line.moves.size() && ply < review.plies(); ++ply) {
        chess::PgnMove& move = pgn.line.moves[ply];
        mergeCommands(move.comments, commandAt(ply + 1));
        setJudgementNag(move, review.verdict(ply).judgement);
        setBetterLine(move, review.eval(ply), compact, isForced(game.positionAt(ply)));
    }
}

GameReview reviewOfPgn(const chess::PgnGame& pgn) {
    GameReview review(pgn.game());
    const chess::Game& game = review.game();
    const bool compact = writtenByReview(pgn);
    // From the end, so that each position's line can follow the next one's.
    for (std::size_t position = review.plies() + 1; position-- > 0;) {
        if (!review.needsEngine(position)) continue;
        CommentedEval read =
            readReviewCommands(commentsOf(pgn, position), game.positionAt(position));
        if (!read.score) continue;
        PositionEval eval{*read.score, std::move(read.best)};
        const bool last = position == review.plies();
        if (!read.hasBest && !last) {
            eval.line = reviewLineOf(pgn.line.moves[position]);
            if (eval.line.empty() && (compact || isForced(game.positionAt(position))))
                eval.line = playedLine(review, position);
        }
        // Without its line a position's move cannot be judged: the engine looks again.
        if (eval.line.empty() && !last) continue;
        review.setEval(position, std::move(eval));
    }
    return review;
}

} // namespace analysis
