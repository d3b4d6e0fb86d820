#include "RobotPlayer.h"

#include "chess/Uci.h"
#include "game/ClockSetup.h"
#include "match/GameOptions.h"

#include <thread>

namespace {
// How long to wait for the engine beyond the search's own time.
constexpr std::chrono::seconds ANSWER_TIMEOUT{60};
} // namespace

RobotPlayer::RobotPlayer(const Settings& settings) {
    robot_.setEnginePath(settings.enginePath);
    robot_.setLevelTable(*settings.levelTable);
    robot_.setReplyPause(std::chrono::milliseconds(0));
    if (settings.seed) robot_.setRungSeed(*settings.seed);
    robot_.setDelegate(this);
    GameOptions::getInstance()->setGameLevel(settings.timeControl);
    resetClockForTimeControl();
    robot_.initWithGameController();
    robot_.setLevel(settings.level);
}

RobotPlayer::~RobotPlayer() {
    robot_.setDelegate(nullptr);
}

bool RobotPlayer::ready() {
    // The handshake's "ucinewgame" must not come after the first position.
    const auto start = std::chrono::steady_clock::now();
    while (!robot_.engineReady() && std::chrono::steady_clock::now() - start < ANSWER_TIMEOUT)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (robot_.engineFailed())
        error_ = robot_.engineError();
    else if (!robot_.engineReady())
        error_ = "the engine did not start in time";
    return error_.empty();
}

void RobotPlayer::newGame() {
    robot_.command_to_engine("ucinewgame");
}

std::optional<std::string> RobotPlayer::move(const std::string& positionCommand) {
    {
        std::lock_guard lock(mutex_);
        move_.reset();
    }
    robot_.command_to_engine(positionCommand);
    robot_.setSearchClock(searchClockNow());
    robot_.engineGo();
    robot_.commitCommands();
    // The top level on a long clock may rightly think longer than the margin alone.
    return waitForMove(ANSWER_TIMEOUT + robot_.searchLimit() +
                       robot_.minimumReplyPause(robot_.getAiLevel()));
}

std::optional<std::string> RobotPlayer::moveInTime(const std::string& positionCommand,
                                                   int movetime) {
    {
        std::lock_guard lock(mutex_);
        move_.reset();
    }
    robot_.command_to_engine(positionCommand);
    robot_.setEngineIsPlaying(true);
    robot_.sendCommand("go movetime " + std::to_string(movetime));
    robot_.commitCommands();
    return waitForMove(ANSWER_TIMEOUT + std::chrono::milliseconds(movetime));
}

void RobotPlayer::onMoveGeneratedByAI(chess::Move move, std::string) {
    std::lock_guard lock(mutex_);
    // As the engine says it when it has no move.
    move_ = move.isNone() ? "(none)" : chess::uciText(move);
    arrived_.notify_all();
}

std::optional<std::string> RobotPlayer::waitForMove(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    while (!move_) {
        if (robot_.engineFailed()) {
            error_ = robot_.engineError();
            return std::nullopt;
        }
        if (arrived_.wait_until(lock,
                                std::min(deadline, std::chrono::steady_clock::now() +
                                                       std::chrono::milliseconds(100)),
                                [&] { return move_.has_value(); }))
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            error_ = "the engine gave no move in time";
            return std::nullopt;
        }
    }
    return move_;
}
