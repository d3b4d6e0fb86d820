#include "Command.h"

#include "engine/PositionTracker.h"

#include <iostream>

namespace {
int runFen(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::cerr << "usage: chess-tool fen <FEN|startpos> [UCI moves...]\n";
        return 2;
    }
    engine::PositionTracker tracker;
    if (args[0] != "startpos" && !tracker.setFen(args[0])) {
        std::cerr << "error: invalid FEN " << args[0] << '\n';
        return 1;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!tracker.applyMove(args[i])) {
            std::cerr << "error: illegal move " << args[i] << '\n';
            return 1;
        }
    }
    std::cout << tracker.fen() << '\n';
    return 0;
}

const CommandRegistration registration("fen", "<FEN|startpos> [UCI moves...]", runFen);
} // namespace
