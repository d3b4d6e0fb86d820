#include "analysis/EngineAnalyst.h"

#include "chess/Fen.h"
#include "chess/Uci.h"
#include "engine/UciText.h"

namespace analysis {

namespace {
using namespace std::chrono_literals;
// How often a wait for the engine looks at the cancel flag and the engine's health.
constexpr auto POLL = 20ms;

std::string positionLine(const chess::Game& game, std::size_t plies) {
    std::vector<std::string> moves;
    for (std::size_t i = 0; i < plies; ++i)
        moves.push_back(chess::uciText(game.moves()[i]));
    const std::string fen = chess::writeFen(game.start());
    return engine::positionCommand(fen == chess::START_FEN ? "startpos" : fen, moves).value_or("");
}
} // namespace

EngineAnalyst::EngineAnalyst(engine::EngineBridge::ChannelFactory factory, ReviewEffort effort,
                             engine::EngineBridge::Timeouts timeouts,
                             engine::EngineBridge::HandBack handBack)
    : effort_(effort), handsBack_(handBack != nullptr) {
    bridge_ = std::make_unique<engine::EngineBridge>(
        std::move(factory),
        [this](chess::Move move, const std::string&, std::uint64_t search) {
            onBestMove(move.isNone() ? "(none)" : chess::uciText(move), search);
        },
        timeouts);
    bridge_->setInfoSink(
        [this](const engine::SearchInfo& info, std::uint64_t search) { onInfo(info, search); });
    if (handBack) bridge_->setHandBack(std::move(handBack));
}

EngineAnalyst::~EngineAnalyst() {
    // An engine in working order goes to the next use.
    if (handsBack_) bridge_->sleep();
    // Joins the reader thread and ends the engine before the sinks' state goes.
    bridge_.reset();
}

bool EngineAnalyst::start() {
    if (!bridge_->start()) {
        error_ = bridge_->error();
        fault_ = bridge_->fault();
        return false;
    }
    bridge_->execute_command("uci");
    bridge_->execute_command("setoption name Threads value " + std::to_string(effort_.threads));
    bridge_->execute_command("setoption name Hash value " + std::to_string(effort_.hashMb));
    bridge_->execute_command("isready");
    bridge_->execute_command("ucinewgame");
    return true;
}

void EngineAnalyst::onInfo(const engine::SearchInfo& info, std::uint64_t search) {
    if (info.multipv != 1 || (!info.scoreCp && !info.scoreMate)) return;
    std::lock_guard lock(mutex_);
    if (search != search_) return;
    // A bound is kept only until an exact score of the same search comes.
    const bool bound = info.lowerbound || info.upperbound;
    const bool haveExact = answer_.info && !answer_.info->lowerbound && !answer_.info->upperbound;
    if (bound && haveExact) return;
    answer_.info = info;
}

void EngineAnalyst::onBestMove(const std::string& move, std::uint64_t search) {
    std::lock_guard lock(mutex_);
    if (search != search_) return;
    answer_.bestMove = move;
    answered_.notify_all();
}

void EngineAnalyst::ask() {
    bridge_->execute_command("go nodes " + std::to_string(effort_.nodes), search_);
}

std::optional<PositionEval> EngineAnalyst::evaluate(const chess::Game& game, std::size_t plies,
                                                    const std::atomic<bool>& cancelled,
                                                    const StallSink& onStall) {
    const std::string position = positionLine(game, plies);
    {
        std::lock_guard lock(mutex_);
        ++search_;
        answer_ = {};
    }
    bridge_->execute_command(position);
    ask();
    auto deadline = std::chrono::steady_clock::now() + effort_.searchLimit;
    int restarts = bridge_->restarts();
    bool stopSent = false;
    bool stalled = false;
    std::unique_lock lock(mutex_);
    while (!answer_.bestMove) {
        if (cancelled || !bridge_->available()) break;
        lock.unlock();
        // A stopped search is not asked of an engine started since: it is asked afresh.
        if (stopSent && bridge_->restarts() != restarts) {
            ask();
            deadline = std::chrono::steady_clock::now() + effort_.searchLimit;
            stopSent = false;
        }
        restarts = bridge_->restarts();
        if (!stopSent && std::chrono::steady_clock::now() > deadline) {
            bridge_->execute_command("stop");
            stopSent = true;
        }
        if (onStall && bridge_->stalled() != stalled) {
            stalled = !stalled;
            onStall(stalled);
        }
        lock.lock();
        answered_.wait_for(lock, POLL);
    }
    lock.unlock();
    if (stalled && onStall) onStall(false);
    lock.lock();
    if (!answer_.bestMove) {
        lock.unlock();
        if (cancelled) {
            bridge_->execute_command("stop");
        } else {
            error_ = bridge_->error();
            fault_ = bridge_->fault();
        }
        return std::nullopt;
    }
    return verdict(game.positionAt(plies), answer_);
}

PositionEval EngineAnalyst::verdict(const chess::Position& at, const Answer& answer) const {
    PositionEval eval;
    const engine::SearchInfo info = answer.info.value_or(engine::SearchInfo{});
    eval.score = Score::fromSideToMove(at.sideToMove(), info.scoreCp, info.scoreMate);
    // The line of the last full iteration, when it starts with the move the engine chose.
    std::vector<std::string> words = info.pv;
    if (words.empty() || words.front() != *answer.bestMove) words = {*answer.bestMove};
    chess::Position pos = at;
    for (const std::string& word : words) {
        if (eval.line.size() >= MAX_LINE_PLIES) break;
        const chess::Result<chess::Move> move = chess::parseUci(pos, word);
        if (!move) break;
        eval.line.push_back(*move);
        pos.play(*move);
    }
    return eval;
}

} // namespace analysis
