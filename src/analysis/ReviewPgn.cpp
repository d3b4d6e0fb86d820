#include "analysis/ReviewPgn.h"

#include "chess/San.h"

#include <cstdio>

namespace analysis {

namespace {
constexpr std::string_view EVAL = "eval";
constexpr std::string_view BEST = "best";

// One "[%name value]" command inside a comment.
struct Command {
    std::size_t begin = 0, end = 0; // the brackets, end one past ']'
    std::string_view name, value;
};

std::optional<Command> nextCommand(std::string_view text, std::size_t from) {
    const std::size_t open = text.find("[%", from);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find(']', open);
    if (close == std::string_view::npos) return std::nullopt;
    Command command{open, close + 1, {}, {}};
    std::string_view body = text.substr(open + 2, close - open - 2);
    const std::size_t space = body.find(' ');
    command.name = body.substr(0, space);
    if (space != std::string_view::npos) command.value = body.substr(space + 1);
    while (!command.value.empty() && command.value.front() == ' ')
        command.value.remove_prefix(1);
    while (!command.value.empty() && command.value.back() == ' ')
        command.value.remove_suffix(1);
    return command;
}

std::string trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string lineText(const chess::Position& from, const std::vector<chess::Move>& line) {
    std::string text;
    chess::Position pos = from;
    for (std::size_t i = 0; i < line.size() && i < MAX_LINE_PLIES; ++i) {
        if (!text.empty()) text += ' ';
        text += chess::sanText(pos, line[i]);
        pos.play(line[i]);
    }
    return text;
}

// As much of the line as is legal from the position.
std::vector<chess::Move> readLine(const chess::Position& from, std::string_view text) {
    std::vector<chess::Move> line;
    chess::Position pos = from;
    while (!text.empty() && line.size() < MAX_LINE_PLIES) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? "" : text.substr(space + 1);
        if (word.empty()) continue;
        const chess::Result<chess::Move> move = chess::parseSan(pos, word);
        if (!move) break;
        line.push_back(*move);
        pos.play(*move);
    }
    return line;
}

std::string commandsFor(const PositionEval& eval, const chess::Position& at) {
    const std::string value = evalText(eval.score);
    if (value.empty()) return {};
    std::string text = "[%eval " + value + "]";
    if (!eval.line.empty()) text += " [%best " + lineText(at, eval.line) + "]";
    return text;
}

bool hasReviewCommand(std::string_view comment) {
    for (auto command = nextCommand(comment, 0); command;
         command = nextCommand(comment, command->end))
        if (command->name == EVAL || command->name == BEST) return true;
    return false;
}

// The review's commands first in the position's comments; earlier ones give way, and a comment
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

// The first eval and the first line of the comments; a command never runs from one comment
// into the next.
std::optional<PositionEval> readEval(const std::vector<std::string>& comments,
                                     const chess::Position& at) {
    std::optional<PositionEval> eval;
    std::string_view best;
    for (const std::string& comment : comments)
        for (auto command = nextCommand(comment, 0); command;
             command = nextCommand(comment, command->end)) {
            if (command->name == EVAL && !eval) {
                if (std::optional<Score> score = parseEvalText(command->value))
                    eval = PositionEval{*score, {}};
            } else if (command->name == BEST && best.empty()) {
                best = command->value;
            }
        }
    if (eval) eval->line = readLine(at, best);
    return eval;
}

std::string percentText(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void setJudgementNag(chess::PgnMove& move, Judgement judgement) {
    std::erase_if(move.nags, [](int nag) { return nag >= 1 && nag <= 6; });
    if (const int nag = judgementNag(judgement)) move.nags.insert(move.nags.begin(), nag);
}
} // namespace

std::string withoutReviewCommands(std::string_view comment) {
    std::string text(comment);
    // Taking a command out can join the text around it into another ("[[%eval 1]%best e4]").
    for (std::string before; before != text;) {
        before = text;
        std::string out;
        std::size_t from = 0;
        for (auto command = nextCommand(before, 0); command;
             command = nextCommand(before, command->end)) {
            if (command->name != EVAL && command->name != BEST) continue;
            out += before.substr(from, command->begin - from);
            from = command->end;
        }
        out += before.substr(from);
        // The spaces left where commands were.
        std::string single;
        for (char c : out)
            if (c != ' ' || (!single.empty() && single.back() != ' ')) single += c;
        text = trimmed(single);
    }
    return text;
}

void annotatePgn(chess::PgnGame& pgn, const GameReview& review) {
    const chess::Game& game = review.game();
    auto commandsAt = [&](std::size_t position) -> std::string {
        const auto& eval = review.eval(position);
        return eval ? commandsFor(*eval, game.positionAt(position)) : std::string();
    };
    mergeCommands(pgn.line.comments, commandsAt(0));
    for (std::size_t ply = 0; ply < pgn.line.moves.size() && ply < review.plies(); ++ply) {
        chess::PgnMove& move = pgn.line.moves[ply];
        mergeCommands(move.comments, commandsAt(ply + 1));
        setJudgementNag(move, review.verdict(ply).judgement);
    }
    for (chess::Color side : {chess::Color::White, chess::Color::Black}) {
        const std::optional<double> accuracy = review.accuracy(side);
        if (accuracy)
            pgn.setTag(side == chess::Color::White ? "WhiteAccuracy" : "BlackAccuracy",
                       percentText(*accuracy));
    }
}

GameReview reviewOfPgn(const chess::PgnGame& pgn) {
    GameReview review(pgn.game());
    const chess::Game& game = review.game();
    for (std::size_t position = 0; position <= review.plies(); ++position) {
        if (!review.needsEngine(position)) continue;
        const std::vector<std::string>& comments =
            position == 0 ? pgn.line.comments : pgn.line.moves[position - 1].comments;
        if (auto eval = readEval(comments, game.positionAt(position)))
            review.setEval(position, std::move(*eval));
    }
    return review;
}

} // namespace analysis
