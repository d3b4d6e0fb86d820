#include "chess/TypedMove.h"

#include "chess/MoveGen.h"
#include "chess/San.h"
#include "chess/Uci.h"

#include <algorithm>
#include <cctype>

namespace chess {
namespace {

// Spaces around and check or comment marks after the move; zeros of castling as letters.
std::string cleaned(std::string_view typed) {
    std::string text;
    for (char c : typed)
        if (c != ' ') text += c == '0' ? 'O' : c;
    while (!text.empty() && std::string_view("+#!?").find(text.back()) != std::string_view::npos)
        text.pop_back();
    return text;
}

std::string withoutMarks(std::string san) {
    while (!san.empty() && (san.back() == '+' || san.back() == '#'))
        san.pop_back();
    return san;
}

std::string without(std::string text, std::string_view chars) {
    std::erase_if(text, [&](char c) { return chars.find(c) != std::string_view::npos; });
    return text;
}

std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string capitalised(std::string text) {
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// "nf3" means Nf3 and "e8q" e8=Q, but "b4" and "bxc5" are pawn moves as written.
std::optional<Move> sanForgivingCase(const Position& pos, const std::string& text) {
    if (auto m = parseSan(pos, text)) return *m;
    if (text.size() >= 3 && std::string_view("qrbn").find(text.back()) != std::string_view::npos) {
        std::string promotion = text;
        promotion.back() = char(std::toupper(static_cast<unsigned char>(promotion.back())));
        if (auto m = parseSan(pos, promotion)) return *m;
    }
    if (text.size() < 2 || std::string_view("nbrqk").find(text[0]) == std::string_view::npos)
        return std::nullopt;
    if (auto m = parseSan(pos, capitalised(text))) return *m;
    return std::nullopt;
}

// The SAN of the move with the from-square hints and capture mark left out: "Nd2" for both
// "Nbd2" and "Nfxd2".
std::string bareSan(const Position& pos, Move m) {
    std::string san = without(withoutMarks(sanText(pos, m)), "x=");
    if (san.size() > 3 && std::isupper(static_cast<unsigned char>(san[0])) && san[0] != 'O') {
        std::string tail = san.substr(san.size() - 2);
        if (std::isupper(static_cast<unsigned char>(tail.back())))
            tail = san.substr(san.size() - 3);
        san = san.substr(0, 1) + tail;
    }
    return san;
}

std::vector<std::string> sameBareSan(const Position& pos, const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& form : {text, capitalised(text)}) {
        const std::string wanted = without(form, "x=");
        for (Move m : legalMoves(pos))
            if (bareSan(pos, m) == wanted) out.push_back(withoutMarks(sanText(pos, m)));
        if (!out.empty()) break;
    }
    return out;
}

TypedMove verdictOf(TypedMove::Verdict v) {
    TypedMove t;
    t.verdict = v;
    return t;
}

// A UCI text that names no legal move: why, from the square it starts on.
TypedMove uciRefusal(const Position& pos, const std::string& text) {
    TypedMove t = verdictOf(TypedMove::Verdict::ILLEGAL);
    const std::optional<Square> from = parseSquare(text.substr(0, 2));
    if (from && pos.pieceOn(*from) == Piece::None)
        t.verdict = TypedMove::Verdict::NO_PIECE;
    else if (from && colorOf(pos.pieceOn(*from)) != pos.sideToMove())
        t.verdict = TypedMove::Verdict::NOT_YOURS;
    if (from) t.square = squareName(*from);
    t.inCheck = pos.inCheck();
    return t;
}

} // namespace

TypedMove readTypedMove(const Position& pos, std::string_view typed) {
    const std::string text = cleaned(typed);
    if (text.empty()) return verdictOf(TypedMove::Verdict::EMPTY);
    const std::string uci = lower(text);
    if (isUciMoveText(uci)) {
        if (auto m = parseUci(pos, uci)) {
            TypedMove t = verdictOf(TypedMove::Verdict::MOVE);
            t.move = *m;
            return t;
        }
        return uciRefusal(pos, uci);
    }
    if (auto m = sanForgivingCase(pos, text)) {
        TypedMove t = verdictOf(TypedMove::Verdict::MOVE);
        t.move = *m;
        return t;
    }
    if (auto choices = sameBareSan(pos, text); choices.size() > 1) {
        TypedMove t = verdictOf(TypedMove::Verdict::AMBIGUOUS);
        t.choices = std::move(choices);
        return t;
    }
    // Written as a move (it reads on an empty board's terms), yet none of the legal ones.
    const bool shaped = isSanMoveText(text) || isSanMoveText(capitalised(text));
    TypedMove t = verdictOf(shaped ? TypedMove::Verdict::ILLEGAL : TypedMove::Verdict::NOT_A_MOVE);
    t.inCheck = pos.inCheck();
    return t;
}

std::vector<std::string> completeTypedMove(const Position& pos, std::string_view typed,
                                           std::size_t limit) {
    std::vector<std::string> out;
    const std::string text = cleaned(typed);
    if (text.empty()) return out;
    const std::string folded = lower(text);
    for (Move m : legalMoves(pos)) {
        const std::string san = withoutMarks(sanText(pos, m));
        const bool sanPrefix = san.starts_with(text) || without(san, "=").starts_with(text) ||
                               lower(san).starts_with(folded);
        if ((sanPrefix || uciText(m).starts_with(folded)) &&
            std::find(out.begin(), out.end(), san) == out.end())
            out.push_back(san);
        if (out.size() == limit) break;
    }
    return out;
}

} // namespace chess
