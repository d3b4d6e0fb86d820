#include "analysis/ReviewCommands.h"

#include "chess/San.h"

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
} // namespace

std::string evalCommand(const Score& score) {
    const std::string value = evalText(score);
    return value.empty() ? std::string() : "[%eval " + value + "]";
}

bool isEvalCommand(std::string_view comment) {
    const auto command = nextCommand(comment, 0);
    return command && command->begin == 0 && command->end == comment.size() &&
           command->name == EVAL;
}

bool hasReviewCommand(std::string_view comment) {
    for (auto command = nextCommand(comment, 0); command;
         command = nextCommand(comment, command->end))
        if (command->name == EVAL || command->name == BEST) return true;
    return false;
}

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

CommentedEval readReviewCommands(const std::vector<std::string>& comments,
                                 const chess::Position& at) {
    CommentedEval out;
    for (const std::string& comment : comments)
        for (auto command = nextCommand(comment, 0); command;
             command = nextCommand(comment, command->end)) {
            if (command->name == EVAL && !out.score) {
                out.score = parseEvalText(command->value);
            } else if (command->name == BEST && !out.hasBest) {
                out.hasBest = true;
                out.best = readLine(at, command->value);
            }
        }
    return out;
}

} // namespace analysis
