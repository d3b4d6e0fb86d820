#include "engine/AIRobot.h"

#include "engine/AIRobotDelegate.h"
#include "engine/EngineProcess.h"
#include "engine/EngineSource.h"
#include "engine/PositionTracker.h"
#include "stage/Immortal.h"

#include <algorithm>
#include <optional>

namespace {
bool isGoCommand(const std::string& command) {
    return command.rfind("go", 0) == 0 && (command.size() == 2 || command[2] == ' ');
}

engine::EngineBridge::Timeouts robotTimeouts() {
    engine::EngineBridge::Timeouts timeouts;
    timeouts.idleSleep = AIRobot::IDLE_SLEEP;
    return timeouts;
}
} // namespace

AIRobot* AIRobot::getInstance() {
    static stage::Immortal<AIRobot> robot;
    return &robot.get();
}

AIRobot::AIRobot(engine::EngineBridge::ChannelFactory factory) {
    const bool ownFactory = factory != nullptr;
    bridge = std::make_unique<engine::EngineBridge>(
        factory ? std::move(factory) : processFactory(),
        // The bridge belongs to this robot, so its best moves come straight here.
        [this](chess::Move move, const std::string& ponder, std::uint64_t search) {
            engineMadeMove(move, ponder, search);
        },
        robotTimeouts());
    // Only an engine of the shared source goes back to it; any other ends.
    bridge->setHandBack([this, shared = !ownFactory](std::shared_ptr<engine::LineChannel> channel,
                                                     const engine::EngineHeld& held) {
        if (shared && usesSharedEngines())
            engine::EngineSource::getInstance()->handBack()(std::move(channel), held);
        else
            channel->close();
    });
    bridge->setInfoSink([this](const engine::SearchInfo& info, std::uint64_t search) {
        onSearchInfo(info, search);
    });
    rungRandom.seed(std::random_device()());
    paceRandom.seed(std::random_device()());
}

std::optional<int> AIRobot::latestScore() const {
    std::lock_guard lock(rungMutex);
    return bestLineScore;
}

AIRobot::~AIRobot() {
    endEngine();
    bridge.reset();
}

void AIRobot::endEngine() {
    dropHeldReply();
    if (engineThread.joinable()) {
        engineThreadShouldStop = true;
        commitCommands();
        engineThread.join();
    }
    bridge->stop(); // joins the reading thread, so no best move arrives from here on
}

engine::EngineBridge::ChannelFactory AIRobot::processFactory() {
    return [this](std::string& error) -> std::shared_ptr<engine::LineChannel> {
        if (hostFactory) return hostFactory(error);
        if (usesSharedEngines()) {
            const engine::EngineLoad wanted{wantedThreads, wantedHash};
            return engine::EngineSource::getInstance()->factory([wanted] { return wanted; })(error);
        }
        auto process = std::make_shared<engine::EngineProcess>();
        if (process->start(enginePath)) return process;
        error = process->error();
        return nullptr;
    };
}

void AIRobot::initWithGameController() {
    {
        std::lock_guard lock(cv_m);
        commands = {};
        goTags = {};
    }
    wantedSearch = 0;
    engineIsThinking = false;
    engineIsPlaying = false;
    if (engineThread.joinable()) return;
    // The start position, before any command can arrive from the game.
    bridge->setUpForMobile();
    // The level's own threads and hash from the start: the engine's memory peak is its first one.
    initialThreads = sentThreads = wantedThreads = threads(aiLevel);
    sentHash = wantedHash = hashMb(aiLevel);
    engineThread = std::thread(&AIRobot::startEngine, this);
    for (const char* command : {"uci", "isready", "ucinewgame"})
        sendCommand(command);
    sendCommand("setoption name Hash value " + std::to_string(sentHash));
    commitCommands();
}

void AIRobot::engine_init() {
    // The bridge keeps it for an engine started later, too.
    bridge->execute_command("setoption name Threads value " + std::to_string(initialThreads));
    bridge->startAsleep();
    engineStarted = true;
}

void AIRobot::useEngine() {
    if (!engineThread.joinable()) initWithGameController();
    sendCommand(std::string(WAKE_COMMAND));
    commitCommands();
}

void AIRobot::releaseEngine() {
    if (!engineThread.joinable()) return;
    sendCommand(std::string(SLEEP_COMMAND));
    commitCommands();
}

void AIRobot::startEngine() {
    engineThreadShouldStop = false;
    engineThreadIsRunning = true;
    engine_init();
    while (!engineThreadShouldStop) {
        std::unique_lock lock(cv_m);
        threadIDx = 0;
        while (!commands.empty()) {
            const std::string command = std::move(commands.front());
            commands.pop();
            const std::uint64_t tag = isGoCommand(command) ? takeGoTag() : 0;
            // Executed without the queue's lock: starting an engine can take a while (on the
            // web it waits for the main thread, which may be queueing more).
            ++executing;
            lock.unlock();
            executeQueued(command, tag);
            lock.lock();
            --executing;
        }
        cv.wait(lock, [this] { return threadIDx == 1; });
    }
    engineThreadIsRunning = false;
}

void AIRobot::executeQueued(const std::string& command, std::uint64_t tag) {
    if (command == SLEEP_COMMAND) return bridge->sleep();
    if (command == WAKE_COMMAND) {
        bridge->wake();
        return;
    }
    if (!isGoCommand(command)) {
        bridge->execute_command(command);
        return;
    }
    // A search aborted while its "go" waited in the queue is not under way for the game.
    if (tag == wantedSearch) engineIsThinking = true;
    bridge->execute_command(command, tag);
    // Without an engine no best move will come: no search is under way.
    if (!bridge->available()) engineIsThinking = false;
}

std::uint64_t AIRobot::takeGoTag() {
    if (goTags.empty()) return 0;
    const std::uint64_t tag = goTags.front();
    goTags.pop();
    return tag;
}

void AIRobot::sendCommand(std::string command) {
    std::lock_guard lock(cv_m);
    if (isGoCommand(command)) {
        // The newest search asked for is the one whose move the game wants.
        const std::uint64_t tag = ++nextSearch;
        goTags.push(tag);
        wantedSearch = tag;
    }
    commands.push(std::move(command));
}

void AIRobot::commitCommands() {
    {
        std::lock_guard lock(cv_m);
        threadIDx = 1;
    }
    cv.notify_all();
}

bool AIRobot::commandIsWaiting() const {
    std::lock_guard lock(cv_m);
    return !commands.empty() || executing > 0;
}

std::string AIRobot::getCommand() {
    std::lock_guard lock(cv_m);
    if (commands.empty()) return {};
    std::string command = std::move(commands.front());
    commands.pop();
    // A "go" taken out of the queue will not be searched.
    if (isGoCommand(command) && takeGoTag() == wantedSearch) wantedSearch = 0;
    return command;
}

void AIRobot::command_to_engine(const std::string& command) {
    bridge->execute_command(command);
}

void AIRobot::setGame(const chess::Game& game) {
    bridge->setGame(game);
}

std::string AIRobot::getFen() const {
    return bridge->getFen();
}

void AIRobot::abortSearch() {
    dropHeldReply();
    // The aborted search still answers; its move must not pass for the next search's.
    wantedSearch = 0;
    engineIsThinking = false;
    sendCommand("stop");
    commitCommands();
}

AIRobotDelegate* AIRobot::getDelegate() const {
    std::lock_guard lock(delegateMutex);
    return delegate;
}

void AIRobot::setDelegate(AIRobotDelegate* v) {
    dropHeldReply();
    std::lock_guard lock(delegateMutex);
    delegate = v;
}

void AIRobot::setEngineIsPlaying(bool v) {
    engineIsPlaying = v;
    if (!v) dropHeldReply();
}

void AIRobot::engineMadeMove(chess::Move move, std::string ponder, std::uint64_t search) {
    ++movesInDelivery;
    const unsigned epoch = replyEpoch;
    std::uint64_t wanted = search;
    // Taken once: a second answer with the same tag finds nothing wanted.
    const bool answersTheWantedSearch =
        search != 0 && wantedSearch.compare_exchange_strong(wanted, 0);
    const chess::Move reply = replyFor(move, search);
    // A move of the rung's own is no line of the engine's: it has no ponder move.
    if (reply != move) ponder.clear();
    // While its reply is held back the search is still under way for the game: stopping it
    // (undo, leaving) drops the reply.
    const auto notBefore = replyTimeFor(reply);
    if (answersTheWantedSearch && engineIsPlaying && holdReply(epoch, notBefore)) {
        std::lock_guard lock(delegateMutex);
        engineIsThinking = false;
        if (delegate && engineIsPlaying) delegate->onMoveGeneratedByAI(reply, ponder);
    } else if (answersTheWantedSearch && wantedSearch == 0) {
        engineIsThinking = false; // unless another search has been asked for meanwhile
    }
    --movesInDelivery;
}

void AIRobot::onSearchInfo(const engine::SearchInfo& info, std::uint64_t search) {
    if (search != wantedSearch) return;
    const std::optional<engine::ScoredMove> scored = engine::scoredMoveFrom(info);
    if (!scored) return;
    std::lock_guard lock(rungMutex);
    if (info.multipv == 1) bestLineScore = scored->score;
    if (!pickerStyle(searchLevel, *levelTable)) return;
    if (scoresSearch != search) {
        searchScores.clear();
        scoresSearch = search;
    }
    // A deeper line of the same move replaces the shallower one.
    auto known = std::find_if(searchScores.begin(), searchScores.end(),
                              [&](const engine::ScoredMove& m) { return m.move == scored->move; });
    if (known == searchScores.end())
        searchScores.push_back(*scored);
    else
        *known = *scored;
}

chess::Move AIRobot::replyFor(chess::Move best, std::uint64_t search) {
    std::lock_guard lock(rungMutex);
    std::vector<engine::ScoredMove> scores;
    if (scoresSearch == search) scores = std::move(searchScores);
    searchScores.clear();
    scoresSearch = 0;
    const engine::RungStyle* style = pickerStyle(searchLevel, *levelTable);
    if (!style || scores.empty()) return best;
    // Only moves of the position the engine holds, whatever an info line said.
    const chess::Position position = bridge->position();
    std::erase_if(scores,
                  [&](const engine::ScoredMove& m) { return !chess::parseUci(position, m.move); });
    const engine::BeginnerView view = engine::beginnerView(position, bridge->lastMove());
    const std::string chosen = engine::chooseRungMove(*style, std::move(scores), view, rungRandom);
    const chess::Result<chess::Move> move = chess::parseUci(position, chosen);
    return move ? *move : best;
}

void AIRobot::setRungSeed(std::uint64_t seed) {
    {
        std::lock_guard lock(rungMutex);
        rungRandom.seed(seed);
    }
    std::lock_guard lock(pauseMutex);
    paceRandom.seed(~seed);
}

bool AIRobot::holdReply(unsigned epoch, std::chrono::steady_clock::time_point notBefore) {
    std::unique_lock lock(pauseMutex);
    return replyClock->waitUntil(lock, pauseCv, notBefore, [&] { return replyEpoch != epoch; }) &&
           replyEpoch == epoch;
}

void AIRobot::dropHeldReply() {
    {
        std::lock_guard lock(pauseMutex);
        ++replyEpoch;
    }
    pauseCv.notify_all();
}

bool AIRobot::engineFailed() const {
    return engineStarted && !bridge->available();
}

bool AIRobot::engineStalled() const {
    return engineStarted && bridge->stalled();
}

engine::EngineFault AIRobot::engineFault() const {
    return engineStarted ? bridge->fault() : engine::EngineFault::NONE;
}

bool AIRobot::restartEngine() {
    if (!engineFailed()) return true;
    if (!bridge->revive()) return false;
    // The search the game waits for has been asked again.
    if (wantedSearch != 0 && bridge->searchPending()) engineIsThinking = true;
    return true;
}

std::string AIRobot::engineError() const {
    return bridge->error();
}

bool AIRobot::engineReady() const {
    return engineStarted && !commandIsWaiting();
}

bool AIRobot::isBusy() const {
    // An engine given up for good will answer no search that it was running.
    return (engineIsThinking && !engineFailed()) || movesInDelivery > 0 || commandIsWaiting();
}
