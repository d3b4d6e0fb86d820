#include "analysis/LiveAnalysis.h"

#include "chess/Uci.h"
#include "engine/EngineSource.h"
#include "stage/Immortal.h"

namespace analysis {

LiveAnalysis* LiveAnalysis::getInstance() {
    static stage::Immortal<LiveAnalysis> service;
    return &service.get();
}

LiveAnalysis::LiveAnalysis(engine::EngineBridge::ChannelFactory factory, int depth)
    : depth_(depth), factory_(factory ? std::move(factory) : sourceFactory()) {}

LiveAnalysis::~LiveAnalysis() {
    shutdown();
}

void LiveAnalysis::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// The game's engines' own source: the host's engine program or the web's Worker, and a kept
// engine when it holds no more than the board's one thread.
engine::EngineBridge::ChannelFactory LiveAnalysis::sourceFactory() {
    return engine::EngineSource::getInstance()->factory([] { return engine::EngineLoad{}; });
}

void LiveAnalysis::watch(const chess::Game& game) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        wanted_ = game;
        leaveWanted_ = false;
        // The lines of the last position no longer count.
        ++search_;
        // An engine that could not start is tried again.
        lines_.state = engineUp_ ? LiveLines::State::Thinking : LiveLines::State::Starting;
        lines_.error.clear();
        lines_.position = game.position();
        lines_.lines.clear();
        changedLocked();
        if (!thread_.joinable()) thread_ = std::thread(&LiveAnalysis::run, this);
    }
    wake_.notify_all();
}

void LiveAnalysis::leave() {
    {
        std::lock_guard lock(mutex_);
        wanted_.reset();
        leaveWanted_ = true;
        ++search_;
        lines_ = LiveLines{};
        changedLocked();
    }
    wake_.notify_all();
}

LiveLines LiveAnalysis::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LiveAnalysis::run() {
    for (;;) {
        std::optional<chess::Game> game;
        bool leaving = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || wanted_ || leaveWanted_; });
            if (stopping_) break;
            game = std::move(wanted_);
            wanted_.reset();
            leaving = leaveWanted_ && !game;
            leaveWanted_ = false;
        }
        if (leaving) {
            // Joins the reader thread and ends the process: here, never on the screen's thread.
            bridge_.reset();
            std::lock_guard lock(mutex_);
            engineUp_ = false;
            continue;
        }
        if (!bridge_) startEngine();
        if (bridge_ && game) search(*game);
    }
    bridge_.reset();
}

void LiveAnalysis::startEngine() {
    engine::EngineBridge::ChannelFactory factory;
    {
        std::lock_guard lock(mutex_);
        factory = factory_;
    }
    auto bridge = std::make_unique<engine::EngineBridge>(
        std::move(factory),
        [this](chess::Move, const std::string&, std::uint64_t search) { onBestMove(search); });
    bridge->setInfoSink(
        [this](const engine::SearchInfo& info, std::uint64_t search) { onInfo(info, search); });
    if (!bridge->start()) {
        std::lock_guard lock(mutex_);
        lines_.state = LiveLines::State::NoEngine;
        lines_.error = bridge->error();
        changedLocked();
        return;
    }
    bridge->execute_command("uci");
    bridge->execute_command("setoption name Threads value 1");
    bridge->execute_command("setoption name MultiPV value " + std::to_string(LINES));
    bridge->execute_command("isready");
    bridge->execute_command("ucinewgame");
    bridge_ = std::move(bridge);
    std::lock_guard lock(mutex_);
    engineUp_ = true;
}

void LiveAnalysis::search(const chess::Game& game) {
    std::uint64_t tag = 0;
    {
        std::lock_guard lock(mutex_);
        tag = search_;
        lines_.state = LiveLines::State::Thinking;
        changedLocked();
    }
    if (bridge_->searchPending()) bridge_->execute_command("stop");
    bridge_->setGame(game);
    bridge_->execute_command("go depth " + std::to_string(depth_), tag);
}

void LiveAnalysis::onInfo(const engine::SearchInfo& info, std::uint64_t search) {
    if (info.multipv < 1 || info.multipv > LINES || (!info.scoreCp && !info.scoreMate)) return;
    if (info.lowerbound || info.upperbound) return;
    std::lock_guard lock(mutex_);
    if (search != search_) return;
    EngineLine line;
    line.depth = info.depth;
    line.score = Score::fromSideToMove(lines_.position.sideToMove(), info.scoreCp, info.scoreMate);
    chess::Position pos = lines_.position;
    for (const std::string& text : info.pv) {
        const auto move = chess::parseUci(pos, text);
        if (!move) break;
        line.moves.push_back(*move);
        pos.play(*move);
    }
    if (line.moves.empty()) return;
    const auto at = static_cast<std::size_t>(info.multipv - 1);
    if (lines_.lines.size() <= at) lines_.lines.resize(at + 1);
    lines_.lines[at] = std::move(line);
    changedLocked();
}

void LiveAnalysis::onBestMove(std::uint64_t search) {
    std::lock_guard lock(mutex_);
    if (search != search_) return;
    lines_.state = LiveLines::State::Done;
    changedLocked();
}

} // namespace analysis
