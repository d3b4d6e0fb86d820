/*
 * Turns moves into transitions and checks them twice: against slides, captures and promotions
 * written out by hand, and against the position the rules give after the same move. A table row
 * holds a FEN and a UCI move, which are read into a position and a move before the transition is
 * built from both. The second test runs transitions backwards and expects the slides with their
 * ends swapped.
 */
#include "chess/Transition.h"
#include "chess/Fen.h"
#include "chess/Uci.h"

#include <gtest/gtest.h>

namespace {

using namespace chess;

// The lookup result is dereferenced at once, so pass only letters that name a piece. The '.' of
// the table has to become Piece::None before this is called.
Piece piece(char letter) {
    return *pieceFromLetter(letter);
}

// Slides are compared by index, so their order counts: the moving piece comes first, and in
// castling the rook follows the king.
struct TransitionCase {
    const char* name;
    const char* fen;
    const char* move;
    std::vector<Transition::Slide> slides;
    // Where the captured piece stood, which en passant sets apart from the landing square: e5d6
    // lands on D6 but takes on D5.
    Square capturedOn;
    char captured;  // '.' for none
    // The case carries the colour, 'N' for white and 'r' for black. The slide itself still names
    // the pawn.
    char promotion; // '.' for none
};

const TransitionCase CASES[] = {
    {"QuietMove",
     "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1",
     "e2e4",
     {{E2, E4, piece('P')}},
     NO_SQUARE,
     '.',
     '.'},
    {"Capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", {{E4, D5, piece('P')}}, D5, 'p', '.'},
    {"EnPassantTakesBesideTheTarget",
     "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
     "e5d6",
     {{E5, D6, piece('P')}},
     D5,
     'p',
     '.'},
    {"WhiteKingSide",
     "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
     "e1g1",
     {{E1, G1, piece('K')}, {H1, F1, piece('R')}},
     NO_SQUARE,
     '.',
     '.'},
    {"WhiteQueenSide",
     "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
     "e1c1",
     {{E1, C1, piece('K')}, {A1, D1, piece('R')}},
     NO_SQUARE,
     '.',
     '.'},
    {"BlackKingSide",
     "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
     "e8g8",
     {{E8, G8, piece('k')}, {H8, F8, piece('r')}},
     NO_SQUARE,
     '.',
     '.'},
    {"BlackQueenSide",
     "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
     "e8c8",
     {{E8, C8, piece('k')}, {A8, D8, piece('r')}},
     NO_SQUARE,
     '.',
     '.'},
    {"Promotion",
     "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1",
     "b7b8n",
     {{B7, B8, piece('P')}},
     NO_SQUARE,
     '.',
     'N'},
    {"PromotionWithCapture",
     "2r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1",
     "b7c8q",
     {{B7, C8, piece('P')}},
     C8,
     'r',
     'Q'},
    {"BlackPromotes",
     "4k3/8/8/8/8/8/p7/4K3 b - - 0 1",
     "a2a1r",
     {{A2, A1, piece('p')}},
     NO_SQUARE,
     '.',
     'r'},
};

class TransitionTable : public testing::TestWithParam<TransitionCase> {};

TEST_P(TransitionTable, NamesEveryPieceTheMoveChanges) {
    const TransitionCase& c = GetParam();
    const Position before = *readFen(c.fen);
    const Move move = *parseUci(before, c.move);
    const Transition t = transitionOf(before, move);
    EXPECT_EQ(t.move, move);
    // Fatal on purpose, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(t.slides.size(), c.slides.size());
    for (std::size_t i = 0; i < c.slides.size(); ++i)
        EXPECT_EQ(t.slides[i], c.slides[i]) << i;
    EXPECT_EQ(t.capturedOn, c.capturedOn);
    EXPECT_EQ(t.captured, c.captured == '.' ? Piece::None : piece(c.captured));
    EXPECT_EQ(t.promotion, c.promotion == '.' ? Piece::None : piece(c.promotion));
    // What the transition says stands where is what the position says after the move.
    const Position after = before.after(move);
    // For b7b8n the slide carries a pawn while the position holds a knight, so the landing square
    // is compared with landed() and not with slides[0].piece.
    EXPECT_EQ(after.pieceOn(t.slides[0].to), t.landed());
    for (const Transition::Slide& slide : t.slides) {
        // A start square on which the first piece lands is occupied afterwards, so it is left out.
        if (slide.from != t.slides[0].to) {
            EXPECT_EQ(after.pieceOn(slide.from), Piece::None);
        }
        // Finds the first slide by its address, which works only while the loop takes slides by
        // reference. That slide is checked through landed() above.
        if (&slide != t.slides.begin()) {
            EXPECT_EQ(after.pieceOn(slide.to), slide.piece);
        }
    }
    // In a plain capture the capturing piece now stands there. Only a square beside the target, as
    // in en passant, must be empty.
    if (t.capturedOn != NO_SQUARE && t.capturedOn != t.slides[0].to) {
        EXPECT_EQ(after.pieceOn(t.capturedOn), Piece::None);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, TransitionTable, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Transition, BackwardsEverySlideReturnsAndThePawnComesBack) {
    const Position before = *readFen("2r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    const Transition forth = transitionOf(before, *parseUci(before, "b7c8q"));
    const Transition back = reversed(forth);
    EXPECT_TRUE(back.backwards);
    ASSERT_EQ(back.slides.size(), 1u);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(back.slides[0], (Transition::Slide{C8, B7, piece('P')}));
    // Going back, the piece leaves c8 as the queen it became and arrives on b7 as a pawn, while
    // the captured rook keeps its square.
    EXPECT_EQ(back.departing(), piece('Q'));
    EXPECT_EQ(back.landed(), piece('P'));
    EXPECT_EQ(back.captured, piece('r'));
    EXPECT_EQ(back.capturedOn, C8);
    EXPECT_EQ(reversed(back), forth);

    const Position castle = *readFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    const Transition undone = reversed(transitionOf(castle, *parseUci(castle, "e1c1")));
    ASSERT_EQ(undone.slides.size(), 2u);
    EXPECT_EQ(undone.slides[0], (Transition::Slide{C1, E1, piece('K')}));
    EXPECT_EQ(undone.slides[1], (Transition::Slide{D1, A1, piece('R')}));
}

} // namespace
