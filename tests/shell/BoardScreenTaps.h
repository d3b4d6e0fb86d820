#pragma once
// Taps on a screen with a board, as a finger would: a square by its name, and a piece of the
// promotion chooser.
#include "board/PromotionChooser.h"
#include "chess/MoveGen.h"
#include "chess/Uci.h"
#include "shell/BoardScreen.h"
#include "shell/PopUpHeadlessStage.h"

#include <gtest/gtest.h>

#include <string>

namespace shelltest {

inline void tapSquare(BoardScreen& screen, const std::string& square) {
    ASSERT_NE(screen.getView(), nullptr);
    const std::optional<chess::Square> named = chess::parseSquare(square);
    ASSERT_TRUE(named.has_value()) << square;
    tapAt(screen.getView()->centreInWorld(*named));
}

// Picks the piece of the letter (q, r, n or b) on the open promotion chooser under `screen`.
inline void choosePromotion(stage::Node* screen, char letter) {
    stage::Node* chooser = findNode(
        screen, [](stage::Node* n) { return n->getName() == board::PromotionChooser::NODE_NAME; });
    ASSERT_NE(chooser, nullptr);
    const std::string kind = letter == 'q'   ? "queen"
                             : letter == 'r' ? "rook"
                             : letter == 'n' ? "knight"
                                             : "bishop";
    stage::Node* choice = findNode(
        chooser, [&](stage::Node* n) { return n->getImageName().find(kind) != std::string::npos; });
    ASSERT_NE(choice, nullptr);
    tap(choice);
}

// The moves of the screen's match, in UCI.
inline std::vector<std::string> uciMoves(const BoardScreen& screen) {
    std::vector<std::string> out;
    if (const match::Match* m = screen.getMatch())
        for (chess::Move move : m->game().moves())
            out.push_back(chess::uciText(move));
    return out;
}

// The side whose move the screen's input takes now; none while it takes none (the engine's
// turn, a finished game).
inline std::optional<chess::Color> movableSide(const BoardScreen& screen) {
    if (!screen.getInput() || !screen.getInput()->isEnabled() || !screen.getMatch())
        return std::nullopt;
    return screen.getMatch()->game().position().sideToMove();
}

// Every legal move of the side to move in the screen's match, in UCI (promotions to a queen).
inline std::vector<std::string> legalMoves(const BoardScreen& screen) {
    std::vector<std::string> out;
    if (!screen.getMatch() || screen.getMatch()->isOver()) return out;
    for (chess::Move m : chess::legalMoves(screen.getMatch()->game().position()))
        if (m.promotion() == chess::PieceType::None || m.promotion() == chess::PieceType::Queen)
            out.push_back(chess::uciText(m));
    return out;
}

// The same, while the screen's input takes a move; none on the engine's turn.
inline std::vector<std::string> enterableMoves(const BoardScreen& screen) {
    return movableSide(screen) ? legalMoves(screen) : std::vector<std::string>{};
}

} // namespace shelltest
