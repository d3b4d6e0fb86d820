#include "Command.h"
#include "RobotPlayer.h"
#include "RobotRequest.h"

#include "engine/EngineLevel.h"
#include "engine/PositionTracker.h"
#include "engine/UciCommandLine.h"
#include "engine/UciText.h"

#include <iostream>

namespace {

// A legal position line as the game would send it, or nullopt.
std::optional<std::string> checkedPosition(const std::string& line) {
    const engine::UciCommandLine command = engine::readCommandLine(line);
    if (command.kind != engine::UciCommandLine::Kind::POSITION) return std::nullopt;
    engine::PositionTracker position;
    if (command.fen != "startpos" && !position.setFen(command.fen)) return std::nullopt;
    if (position.applyMoves(command.moves) >= 0) return std::nullopt;
    return engine::positionCommand(command.fen, command.moves);
}

// A UCI engine that plays as the game's robot at one level: "go" (its arguments aside) asks the
// robot exactly as the game would, so other programs can match the game's levels.
int runLevelEngine(const std::vector<std::string>& args) {
    RobotPlayer::Settings settings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRead read = readRobotOption(args, i, settings);
        if (read == OptionRead::READ) continue;
        if (read == OptionRead::NOT_MINE) std::cerr << "error: bad option " << args[i] << '\n';
        std::cerr << "usage: chess-tool level-engine " << ROBOT_OPTIONS_USAGE << '\n';
        return 2;
    }
    RobotPlayer player(settings);
    std::string position = "position startpos";
    for (std::string line; std::getline(std::cin, line);) {
        const std::string word = line.substr(0, line.find(' '));
        if (word == "uci") {
            std::cout << "id name chess level " << levels::name(settings.level)
                      << "\nid author chess\nuciok" << std::endl;
        } else if (word == "isready") {
            if (!player.ready()) break;
            std::cout << "readyok" << std::endl;
        } else if (word == "ucinewgame") {
            player.newGame();
            position = "position startpos";
        } else if (word == "position") {
            const std::optional<std::string> checked = checkedPosition(line);
            if (checked)
                position = *checked;
            else
                std::cout << "info string refused: " << line << std::endl;
        } else if (word == "go") {
            const std::optional<std::string> move = player.move(position);
            if (!move) break;
            std::cout << "bestmove " << *move << std::endl;
        } else if (word == "quit") {
            return 0;
        }
    }
    if (!player.error().empty()) std::cerr << "error: " << player.error() << '\n';
    return player.error().empty() ? 0 : 1;
}

const std::string USAGE = ROBOT_OPTIONS_USAGE;
const CommandRegistration registration("level-engine", USAGE, runLevelEngine);
} // namespace
