// Moves as players type them: forgiving of case, zeros and marks, with a reason for each
// refusal, and the legal moves a partly typed text could become.
#include "chess/TypedMove.h"
#include "chess/Fen.h"
#include "chess/Uci.h"
#include <gtest/gtest.h>

namespace {

using Verdict = chess::TypedMove::Verdict;

// Reports a FEN that cannot be read and goes on with a default position, so one bad row does not
// end the whole table. ASSERT_TRUE could not be used here, since it needs a function that returns
// void.
chess::Position at(const char* fen) {
    auto pos = chess::readFen(fen);
    EXPECT_TRUE(pos) << fen;
    return pos ? *pos : chess::Position();
}

constexpr const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Knights on b1 and f3 both reach d2; the bishop on c1 keeps to its diagonals.
constexpr const char* TWO_KNIGHTS = "4k3/8/8/8/8/5N2/8/1NB1K2R w K - 0 1";
// White is in check from the rook on e8.
constexpr const char* CHECKED = "4r1k1/8/8/8/8/8/3P4/R3K3 w Q - 0 1";
// The pawn on e7 has e8 free before it, so each of its moves is a promotion.
constexpr const char* PROMOTION = "8/4P3/8/8/8/8/k7/4K3 w - - 0 1";

} // namespace

TEST(TypedMove, ReadsWhatPlayersTypeAndSaysWhyItRefuses) {
    // A few rows differ by little. "0-0" castles but "o-o" in small letters is not a move. "nf3"
    // can be read as a knight move although the letter is small. "e5" is refused without a square,
    // whereas "e2e5" names its start, so the refusal reports e2.
    struct Case {
        const char* fen;
        const char* typed;
        Verdict verdict;
        const char* uci;    // the move, for MOVE
        const char* detail; // the square, or the choices joined by spaces
        bool inCheck;
    } cases[] = {
        {START, "e4", Verdict::MOVE, "e2e4", "", false},
        {START, " Nf3+ ", Verdict::MOVE, "g1f3", "", false},
        {START, "nf3", Verdict::MOVE, "g1f3", "", false},
        {START, "g1f3", Verdict::MOVE, "g1f3", "", false},
        {START, "G1F3", Verdict::MOVE, "g1f3", "", false},
        {TWO_KNIGHTS, "0-0", Verdict::MOVE, "e1g1", "", false},
        {TWO_KNIGHTS, "o-o", Verdict::NOT_A_MOVE, "", "", false},
        {PROMOTION, "e8=Q", Verdict::MOVE, "e7e8q", "", false},
        {PROMOTION, "e8n", Verdict::MOVE, "e7e8n", "", false},
        {PROMOTION, "e7e8r", Verdict::MOVE, "e7e8r", "", false},
        {TWO_KNIGHTS, "Nd2", Verdict::AMBIGUOUS, "", "Nbd2 Nfd2", false},
        {TWO_KNIGHTS, "nd2", Verdict::AMBIGUOUS, "", "Nbd2 Nfd2", false},
        {TWO_KNIGHTS, "Nbd2", Verdict::MOVE, "b1d2", "", false},
        {TWO_KNIGHTS, "Bd3", Verdict::ILLEGAL, "", "", false},
        {START, "Ke2", Verdict::ILLEGAL, "", "", false},
        {START, "e5", Verdict::ILLEGAL, "", "", false},
        {START, "e3e4", Verdict::NO_PIECE, "", "e3", false},
        {START, "e7e5", Verdict::NOT_YOURS, "", "e7", false},
        {START, "e2e5", Verdict::ILLEGAL, "", "e2", false},
        {CHECKED, "d4", Verdict::ILLEGAL, "", "", true},
        {CHECKED, "O-O-O", Verdict::ILLEGAL, "", "", true},
        {START, "hello", Verdict::NOT_A_MOVE, "", "", false},
        {START, "e9", Verdict::NOT_A_MOVE, "", "", false},
        {START, "   ", Verdict::EMPTY, "", "", false},
    };
    for (const Case& c : cases) {
        const chess::Position pos = at(c.fen);
        const chess::TypedMove read = chess::readTypedMove(pos, c.typed);
        EXPECT_EQ(read.verdict, c.verdict) << c.typed;
        // A refusal carries no move and is compared as an empty text, so a move left over beside a
        // refusal fails the row.
        EXPECT_EQ(read.move ? chess::uciText(*read.move) : "", c.uci) << c.typed;
        // Square and choices go into one text, with a space only between parts: "Nbd2" and "Nfd2"
        // give "Nbd2 Nfd2". A verdict that filled both would not match its row.
        std::string detail = read.square;
        for (const auto& choice : read.choices)
            detail += (detail.empty() ? "" : " ") + choice;
        EXPECT_EQ(detail, c.detail) << c.typed;
        EXPECT_EQ(read.inCheck, c.inCheck) << c.typed;
    }
}

TEST(TypedMove, CompletesToTheLegalMovesThatBeginAsTyped) {
    // Matches come back in standard notation even when the text is a start square: "g1" gives Nf3
    // and Nh3. "Q" finds nothing because the queen is shut in at the start, and an empty text
    // finds nothing rather than all moves.
    struct Case {
        const char* fen;
        const char* typed;
        std::vector<std::string> matches;
    } cases[] = {
        {START, "N", {"Na3", "Nc3", "Nf3", "Nh3"}},
        {START, "Nf", {"Nf3"}},
        {START, "nf", {"Nf3"}},
        {START, "g1", {"Nf3", "Nh3"}},
        {START, "e", {"e3", "e4"}},
        {START, "Q", {}},
        {START, "", {}},
        {PROMOTION, "e8", {"e8=Q", "e8=R", "e8=B", "e8=N"}},
        {PROMOTION, "e8Q", {"e8=Q"}},
        {TWO_KNIGHTS, "O", {"O-O"}},
        {TWO_KNIGHTS, "0-", {"O-O"}},
    };
    for (const Case& c : cases) {
        auto got = chess::completeTypedMove(at(c.fen), c.typed);
        // Both lists are sorted, so the order of the completions is not part of what is checked;
        // the promotion row is not written alphabetically.
        std::sort(got.begin(), got.end());
        auto want = c.matches;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.typed;
    }
    // The third argument caps the number of matches. It cuts "a", which fits both a3 and a4, down
    // to one, but does not make an empty text return anything.
    EXPECT_EQ(chess::completeTypedMove(at(START), "", 3).size(), 0u);
    EXPECT_EQ(chess::completeTypedMove(at(START), "a", 1).size(), 1u);
}
