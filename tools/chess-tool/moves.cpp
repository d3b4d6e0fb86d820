#include "Command.h"

#include "chess/Fen.h"
#include "chess/Game.h"
#include "chess/MoveGen.h"
#include "chess/Uci.h"

#include <iostream>

namespace {
// The legal moves (UCI) after the moves given, one line, for scripts that must play a move
// that is legal but not the expected one.
int runMoves(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::cerr << "usage: chess-tool moves <FEN|startpos> [UCI moves...]\n";
        return 2;
    }
    chess::Game game;
    if (args[0] != "startpos") {
        auto position = chess::readFen(args[0]);
        if (!position) {
            std::cerr << "error: invalid FEN " << args[0] << '\n';
            return 1;
        }
        game = chess::Game(*position);
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!game.playUci(args[i])) {
            std::cerr << "error: illegal move " << args[i] << '\n';
            return 1;
        }
    }
    const char* separator = "";
    for (chess::Move move : chess::legalMoves(game.position())) {
        std::cout << separator << chess::uciText(move);
        separator = " ";
    }
    std::cout << '\n';
    return 0;
}

const CommandRegistration registration("moves", "<FEN|startpos> [UCI moves...]", runMoves);
} // namespace
