#include "Command.h"
#include "RobotPlayer.h"
#include "RobotRequest.h"

#include "engine/EngineLevel.h"
#include "engine/PositionTracker.h"
#include "engine/UciText.h"

#include <chrono>
#include <iostream>
#include <optional>

namespace {

struct Request {
    std::string fen = "startpos";
    std::vector<std::string> moves;
    RobotPlayer::Settings robot;
    std::optional<int> movetime;
    bool showTime = false;
};

const char* const USAGE_TAIL = " [--movetime MS] [--show-time]";

// Reads the arguments; prints the reason and returns nullopt when they are wrong.
std::optional<Request> readRequest(const std::vector<std::string>& args) {
    Request request;
    bool positionRead = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionRead robotOption = readRobotOption(args, i, request.robot);
        if (robotOption == OptionRead::BAD) return std::nullopt;
        if (robotOption == OptionRead::READ) continue;
        if (arg == "--movetime" && i + 1 < args.size() &&
            (request.movetime = readInt(args[i + 1])) && *request.movetime > 0) {
            ++i;
        } else if (arg == "--show-time") {
            request.showTime = true;
        } else if (arg.rfind("--", 0) == 0) {
            std::cerr << "error: bad option " << arg << '\n';
            return std::nullopt;
        } else if (!positionRead) {
            request.fen = arg;
            positionRead = true;
        } else {
            request.moves.push_back(arg);
        }
    }
    if (!positionRead) {
        std::cerr << "error: no position given\n";
        return std::nullopt;
    }
    if (request.movetime && levels::isRung(request.robot.level)) {
        std::cerr << "error: a rung chooses its own move: no --movetime\n";
        return std::nullopt;
    }
    return request;
}

bool checkPosition(const Request& request) {
    engine::PositionTracker tracker;
    if (request.fen != "startpos" && !tracker.setFen(request.fen)) {
        std::cerr << "error: invalid FEN " << request.fen << '\n';
        return false;
    }
    const int bad = tracker.applyMoves(request.moves);
    if (bad >= 0) std::cerr << "error: illegal move " << request.moves[bad] << '\n';
    return bad < 0;
}

int runBestMove(const std::vector<std::string>& args) {
    const std::optional<Request> request = readRequest(args);
    if (!request) {
        std::cerr << "usage: chess-tool bestmove <FEN|startpos> [moves...] " << ROBOT_OPTIONS_USAGE
                  << USAGE_TAIL << '\n';
        return 2;
    }
    if (!checkPosition(*request)) return 1;
    RobotPlayer player(request->robot);
    if (!player.ready()) {
        std::cerr << "error: " << player.error() << '\n';
        return 1;
    }
    const std::string position = *engine::positionCommand(request->fen, request->moves);
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::string> move =
        request->movetime ? player.moveInTime(position, *request->movetime) : player.move(position);
    const auto took = std::chrono::steady_clock::now() - start;
    if (!move) {
        std::cerr << "error: " << player.error() << '\n';
        return 1;
    }
    std::cout << "bestmove " << *move << '\n';
    if (request->showTime)
        std::cout << "time " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                  << '\n';
    return 0;
}

const std::string USAGE =
    std::string("<FEN|startpos> [moves...] ") + ROBOT_OPTIONS_USAGE + USAGE_TAIL;
const CommandRegistration registration("bestmove", USAGE, runBestMove);
} // namespace
