#include "training/PracticeEngine.h"

#include "analysis/WinChance.h"
#include "chess/Fen.h"
#include "chess/Game.h"
#include "chess/MoveGen.h"
#include "engine/EngineProcess.h"

#include <atomic>

namespace training {
namespace {

// A tenth of the review's effort: enough to tell a good move from a mistake.
analysis::ReviewEffort shortEffort() {
    analysis::ReviewEffort effort;
    effort.nodes = 50000;
    effort.searchLimit = std::chrono::milliseconds(5000);
    return effort;
}

engine::EngineBridge::ChannelFactory processAt(const std::string& path) {
    return [path](std::string& error) -> std::shared_ptr<engine::LineChannel> {
        auto process = std::make_shared<engine::EngineProcess>();
        if (process->start(path)) return process;
        error = process->error();
        return nullptr;
    };
}

} // namespace

PracticeEngine::PracticeEngine(const std::string& enginePath)
    : PracticeEngine(processAt(enginePath)) {}

PracticeEngine::PracticeEngine(engine::EngineBridge::ChannelFactory factory)
    : analyst_(std::make_unique<analysis::EngineAnalyst>(std::move(factory), shortEffort())) {}

PracticeEngine::~PracticeEngine() = default;

bool PracticeEngine::ready() {
    if (!started_) {
        started_ = true;
        failed_ = !analyst_->start();
    }
    return !failed_;
}

std::optional<chess::Move> PracticeEngine::bestMove(const chess::Game& game) {
    if (!chess::hasLegalMove(game.position()) || !ready()) return std::nullopt;
    const std::atomic<bool> never{false};
    const std::optional<analysis::PositionEval> eval =
        analyst_->evaluate(game, game.moves().size(), never);
    if (!eval || eval->line.empty()) return std::nullopt;
    return eval->line.front();
}

std::optional<double> PracticeEngine::winAfter(const std::string& fen, const std::string& uci) {
    auto position = chess::readFen(fen);
    if (!position) return std::nullopt;
    chess::Game game(*position);
    const chess::Color mover = game.position().sideToMove();
    if (!game.playUci(uci)) return std::nullopt;
    // A move that ends the game needs no engine: mate wins, anything else is drawn.
    if (!chess::hasLegalMove(game.position())) return game.position().inCheck() ? 100.0 : 50.0;
    if (!ready()) return std::nullopt;
    const std::atomic<bool> never{false};
    const std::optional<analysis::PositionEval> eval = analyst_->evaluate(game, 1, never);
    if (!eval) return std::nullopt;
    return analysis::winPercent(eval->score, mover);
}

} // namespace training
