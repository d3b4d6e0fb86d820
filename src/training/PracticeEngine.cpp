#include "training/PracticeEngine.h"

#include "analysis/ReviewService.h"
#include "analysis/WinChance.h"
#include "chess/Fen.h"
#include "chess/Game.h"
#include "chess/MoveGen.h"

namespace training {
namespace {

// A tenth of the review's effort: enough to tell a good move from a mistake.
analysis::ReviewEffort shortEffort() {
    analysis::ReviewEffort effort;
    effort.nodes = 50000;
    effort.searchLimit = std::chrono::milliseconds(5000);
    return effort;
}

} // namespace

PracticeEngine::PracticeEngine()
    : PracticeEngine(analysis::ReviewService::getInstance()->channelFactory()) {}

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

std::optional<chess::Move> PracticeEngine::bestMove(const chess::Game& game,
                                                    const std::atomic<bool>& cancelled) {
    if (!chess::hasLegalMove(game.position()) || !ready()) return std::nullopt;
    const std::optional<analysis::PositionEval> eval =
        analyst_->evaluate(game, game.moves().size(), cancelled);
    if (!eval || eval->line.empty()) return std::nullopt;
    return eval->line.front();
}

std::optional<double> PracticeEngine::winAfter(const std::string& fen, const std::string& uci,
                                               const std::atomic<bool>& cancelled) {
    auto position = chess::readFen(fen);
    if (!position) return std::nullopt;
    chess::Game game(*position);
    const chess::Color mover = game.position().sideToMove();
    if (!game.playUci(uci)) return std::nullopt;
    // A move that ends the game needs no engine: mate wins, anything else is drawn.
    if (!chess::hasLegalMove(game.position())) return game.position().inCheck() ? 100.0 : 50.0;
    if (!ready()) return std::nullopt;
    const std::optional<analysis::PositionEval> eval = analyst_->evaluate(game, 1, cancelled);
    if (!eval) return std::nullopt;
    return analysis::winPercent(eval->score, mover);
}

} // namespace training
