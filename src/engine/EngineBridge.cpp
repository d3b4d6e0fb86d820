#include "engine/EngineBridge.h"

#include "chess/Fen.h"

#include "engine/UciCommandLine.h"
#include "engine/UciParse.h"
#include "engine/UciText.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
using Kind = UciCommandLine::Kind;
// How long an engine put to sleep may take to answer a search that was stopped, so that it goes
// back in working order rather than be closed.
constexpr std::chrono::milliseconds STOPPED_ANSWER_WAIT{1000};

int numberOr(const std::string& text, int otherwise) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : otherwise;
}
} // namespace

EngineBridge::EngineBridge(ChannelFactory factory, BestMoveSink sink, Timeouts timeouts)
    : factory_(std::move(factory)), sink_(std::move(sink)), timeouts_(timeouts) {}

EngineBridge::~EngineBridge() {
    stop();
}

void EngineBridge::stop() {
    std::lock_guard starting(startMutex_);
    stopping_ = true;
    {
        // An engine that obeys ends at once, and so its reader with it; any other is killed.
        std::lock_guard lock(mutex_);
        if (channel_) channel_->sendLine("quit");
    }
    if (reader_.joinable()) reader_.join();
    std::lock_guard lock(mutex_);
    if (channel_) channel_->close();
    available_ = false;
}

bool EngineBridge::start() {
    std::lock_guard starting(startMutex_);
    if (stopping_) return false;
    std::string error;
    std::shared_ptr<LineChannel> channel = factory_(error);
    std::lock_guard lock(mutex_);
    if (!channel) {
        giveUpLocked(EngineFault::CANNOT_START, error);
        return false;
    }
    connectLocked(std::move(channel), false);
    if (!reader_.joinable()) reader_ = std::thread(&EngineBridge::readLoop, this);
    return true;
}

bool EngineBridge::revive() {
    std::lock_guard starting(startMutex_);
    if (available_) return true;
    if (stopping_) return false;
    // The reader thread ended when it gave the engine up.
    if (reader_.joinable()) reader_.join();
    std::string error;
    std::shared_ptr<LineChannel> channel = factory_(error);
    std::lock_guard lock(mutex_);
    if (!channel) {
        giveUpLocked(EngineFault::CANNOT_START, error);
        return false;
    }
    restartsInARow_ = 0;
    ++restarts_;
    connectLocked(std::move(channel), true);
    reader_ = std::thread(&EngineBridge::readLoop, this);
    return true;
}

void EngineBridge::startAsleep() {
    std::lock_guard starting(startMutex_);
    std::lock_guard lock(mutex_);
    if (stopping_ || channel_ || reader_.joinable()) return;
    asleep_ = true;
    available_ = true;
}

bool EngineBridge::wake() {
    std::lock_guard starting(startMutex_);
    if (stopping_) return false;
    if (!asleep_) return available_;
    // A reader that put the engine to sleep by itself has ended.
    if (reader_.joinable()) reader_.join();
    std::string error;
    std::shared_ptr<LineChannel> channel = factory_(error);
    std::lock_guard lock(mutex_);
    asleep_ = false;
    if (!channel) {
        giveUpLocked(EngineFault::CANNOT_START, error);
        return false;
    }
    connectLocked(std::move(channel), true);
    reader_ = std::thread(&EngineBridge::readLoop, this);
    return true;
}

void EngineBridge::sleep() {
    std::lock_guard starting(startMutex_);
    if (asleep_ || !available_ || !reader_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        sleepAsked_ = Clock::now();
        sleepWanted_ = true;
        // Its answer wakes the reader at once rather than at its next look.
        sendLocked("isready");
    }
    reader_.join();
    sleepWanted_ = false;
}

void EngineBridge::sleepLocked() {
    std::shared_ptr<LineChannel> channel = std::move(channel_);
    const bool answered = searches_.empty();
    searches_.clear();
    asleep_ = true;
    if (!channel) return;
    std::optional<std::vector<std::string>> resets;
    if (answered && handBack_ && channel->alive()) resets = resetLinesLocked();
    if (resets)
        handBack_(std::move(channel), {peak_, std::move(*resets)});
    else
        channel->close();
}

std::optional<std::vector<std::string>> EngineBridge::resetLinesLocked() const {
    std::vector<std::string> lines;
    for (const auto& [name, value] : options_) {
        // Every use sets its own threads and hash.
        if (name == "Threads" || name == "Hash") continue;
        const auto known = defaults_.find(name);
        if (known == defaults_.end() || !isOptionText(known->second)) return std::nullopt;
        if (known->second != value)
            lines.push_back("setoption name " + name + " value " + known->second);
    }
    return lines;
}

bool EngineBridge::idleTooLongLocked() const {
    return timeouts_.idleSleep.count() > 0 && searches_.empty() && pendingGo_.empty() &&
           Clock::now() - std::max(lastHeard_, lastSent_) > timeouts_.idleSleep;
}

EngineLoad EngineBridge::load() const {
    std::lock_guard lock(mutex_);
    if (channel_) return peak_;
    EngineLoad load;
    for (const auto& [name, value] : options_) {
        if (name == "Threads") load.threads = numberOr(value, load.threads);
        if (name == "Hash") load.hashMb = numberOr(value, load.hashMb);
    }
    return load;
}

void EngineBridge::configure(const EngineNeed& need) {
    for (const std::string& line : optionLines(need))
        execute_command(line);
}

void EngineBridge::setOptionLocked(const std::string& name, const std::string& value) {
    auto known = std::find_if(options_.begin(), options_.end(),
                              [&](const auto& o) { return o.first == name; });
    if (known == options_.end())
        options_.emplace_back(name, value);
    else
        known->second = value;
    if (name == "Threads") peak_.threads = std::max(peak_.threads, numberOr(value, 1));
    if (name == "Hash") peak_.hashMb = std::max(peak_.hashMb, numberOr(value, 1));
    sendLocked("setoption name " + name + " value " + value);
}

void EngineBridge::giveUpLocked(EngineFault kind, const std::string& error) {
    error_ = error;
    givenUp_ = {kind, error};
    available_ = false;
}

void EngineBridge::connectLocked(std::shared_ptr<LineChannel> channel, bool restart) {
    channel_ = std::move(channel);
    lastHeard_ = lastSent_ = Clock::now();
    defaults_.clear();
    peak_ = {};
    for (const auto& [name, value] : options_) {
        if (name == "Threads") peak_.threads = numberOr(value, 1);
        if (name == "Hash") peak_.hashMb = numberOr(value, 1);
    }
    givenUp_ = {};
    available_ = true;
    if (restart) sendLocked("uci");
    // Whatever was accepted before this engine ran.
    resendStateLocked(restart);
}

std::string EngineBridge::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

EngineFault EngineBridge::fault() const {
    std::lock_guard lock(mutex_);
    return available_ ? EngineFault::NONE : givenUp_.kind;
}

void EngineBridge::sendLocked(const std::string& line) {
    // A failed send is not lost: the reader sees the dead engine and re-sends the state.
    if (!channel_) return;
    lastSent_ = Clock::now();
    channel_->sendLine(line);
}

std::string EngineBridge::positionLineLocked() const {
    return positionCommand(positionFen_, positionMoves_).value_or("position startpos");
}

void EngineBridge::setUpForMobile() {
    std::lock_guard lock(mutex_);
    tracker_.setStartPosition();
    positionFen_ = "startpos";
    positionMoves_.clear();
    sendLocked("position startpos");
}

std::string EngineBridge::getFen() const {
    std::lock_guard lock(mutex_);
    return tracker_.fen();
}

std::string EngineBridge::lastMove() const {
    std::lock_guard lock(mutex_);
    return positionMoves_.empty() ? std::string() : positionMoves_.back();
}

bool EngineBridge::searchPending() const {
    std::lock_guard lock(mutex_);
    return !pendingGo_.empty();
}

bool EngineBridge::stalled() const {
    std::lock_guard lock(mutex_);
    if (searches_.empty() || !available_) return false;
    const Clock::time_point now = Clock::now();
    const std::optional<Clock::time_point>& dueBy = searches_.front().dueBy;
    return restartsInARow_ > 0 || now - lastHeard_ > timeouts_.noticeSilence ||
           (dueBy && now > *dueBy + timeouts_.noticeSilence);
}

void EngineBridge::setGame(const chess::Game& game) {
    std::vector<std::string> moves;
    for (chess::Move m : game.moves())
        moves.push_back(chess::uciText(m));
    const bool standard = game.start() == chess::Position();
    std::lock_guard lock(mutex_);
    tracker_.setPosition(game.position());
    positionFen_ = standard ? "startpos" : chess::writeFen(game.start());
    positionMoves_ = std::move(moves);
    sendLocked(positionLineLocked());
}

chess::Position EngineBridge::position() const {
    std::lock_guard lock(mutex_);
    return tracker_.position();
}

void EngineBridge::execute_command(const std::string& line, std::uint64_t search) {
    const UciCommandLine command = readCommandLine(line);
    switch (command.kind) {
    case Kind::UNKNOWN:
        return;
    case Kind::UCINEWGAME: {
        std::lock_guard lock(mutex_);
        sendLocked("ucinewgame");
        break;
    }
    case Kind::POSITION: {
        PositionTracker next;
        if (command.fen != "startpos" && !next.setFen(command.fen)) return;
        if (next.applyMoves(command.moves) >= 0) return;
        std::lock_guard lock(mutex_);
        tracker_ = next;
        positionFen_ = command.fen;
        positionMoves_ = command.moves;
        sendLocked(positionLineLocked());
        return;
    }
    case Kind::SETOPTION: {
        std::lock_guard lock(mutex_);
        setOptionLocked(command.optionName, command.optionValue);
        return;
    }
    case Kind::GO: {
        // A sleeping engine wakes for a search; one that cannot start is given up as ever.
        if (asleep_) wake();
        std::lock_guard lock(mutex_);
        pendingGo_ = "go " + command.goArguments;
        pendingTag_ = search;
        pendingLimit_ = searchTimeLimit(command.goArguments);
        if (!pendingLimit_ && !isEndlessSearch(command.goArguments))
            pendingLimit_ = timeouts_.searchWithoutLimit;
        sendGoLocked();
        return;
    }
    case Kind::UCI: {
        std::lock_guard lock(mutex_);
        sendLocked("uci");
        return;
    }
    case Kind::ISREADY: {
        std::lock_guard lock(mutex_);
        sendLocked("isready");
        return;
    }
    case Kind::STOP: {
        std::lock_guard lock(mutex_);
        // A stopped search is not asked again after a restart; its answer is still awaited,
        // and due at once.
        pendingGo_.clear();
        const Clock::time_point now = Clock::now();
        for (Search& awaited : searches_)
            awaited.dueBy = std::min(awaited.dueBy.value_or(now), now);
        sendLocked("stop");
        return;
    }
    }
    // "ucinewgame" also puts the engine back at the start position.
    setUpForMobile();
}

bool EngineBridge::handleLine(const std::string& line) {
    if (const std::optional<UciOption> option = parseOption(line)) {
        std::lock_guard lock(mutex_);
        lastHeard_ = Clock::now();
        defaults_[option->name] = option->defaultValue;
        return true;
    }
    const std::optional<BestMove> best = parseBestMove(line);
    if (!best) {
        handleInfo(line);
        return true;
    }
    std::uint64_t tag = 0;
    chess::Move move{};
    {
        std::lock_guard lock(mutex_);
        lastHeard_ = Clock::now();
        // A best move nobody asked for answers nothing.
        if (searches_.empty()) return true;
        const Search search = std::move(searches_.front());
        searches_.pop_front();
        // The one reading of the move: as a move of the position its search started from.
        const chess::Result<chess::Move> parsed =
            chess::parseUci(search.position.position(), best->move);
        const bool legal = best->move == "(none)" ? !search.position.hasLegalMove() : bool(parsed);
        if (!legal) {
            fault_ = {EngineFault::ILLEGAL_MOVE, "it answered \"" + line.substr(0, 80) + "\""};
            return false;
        }
        if (parsed) move = *parsed;
        if (searches_.empty()) pendingGo_.clear();
        tag = search.tag;
    }
    restartsInARow_ = 0;
    if (sink_) sink_(move, best->ponder, tag);
    return true;
}

void EngineBridge::handleInfo(const std::string& line) {
    std::uint64_t tag = 0;
    {
        std::lock_guard lock(mutex_);
        lastHeard_ = Clock::now();
        // An info line belongs to the oldest search not answered yet.
        if (searches_.empty()) return;
        tag = searches_.front().tag;
    }
    if (!infoSink_) return;
    if (const std::optional<SearchInfo> info = parseInfo(line)) infoSink_(*info, tag);
}

bool EngineBridge::restartEngine() {
    {
        std::lock_guard lock(mutex_);
        if (channel_) channel_->close();
        if (restartsInARow_++ >= timeouts_.maxRestarts) {
            giveUpLocked(fault_.kind, "the chess engine stopped working: " + fault_.text);
            return false;
        }
    }
    std::string error;
    std::shared_ptr<LineChannel> channel = factory_(error);
    std::lock_guard lock(mutex_);
    if (!channel) {
        giveUpLocked(EngineFault::CANNOT_START, error);
        return false;
    }
    ++restarts_;
    connectLocked(std::move(channel), true);
    return true;
}

void EngineBridge::resendStateLocked(bool restart) {
    // A new engine: whatever was asked of an earlier one (or of none) will never be answered.
    searches_.clear();
    for (const auto& [name, value] : options_)
        sendLocked("setoption name " + name + " value " + value);
    if (restart) sendLocked("isready");
    if (positionFen_ != "startpos" || !positionMoves_.empty()) sendLocked(positionLineLocked());
    if (!pendingGo_.empty()) sendGoLocked();
}

void EngineBridge::sendGoLocked() {
    const Clock::time_point now = Clock::now();
    std::optional<Clock::time_point> dueBy;
    if (pendingLimit_) dueBy = now + *pendingLimit_;
    searches_.push_back({pendingTag_, tracker_, dueBy});
    lastHeard_ = now;
    sendLocked(pendingGo_);
}

const char* EngineBridge::hangLocked(bool silent) const {
    if (searches_.empty()) return nullptr;
    const Clock::time_point now = Clock::now();
    if (silent && now - lastHeard_ > timeouts_.searchSilence)
        return "it went silent during a search";
    // An engine that keeps printing but never answers is as stuck as a silent one.
    const std::optional<Clock::time_point>& dueBy = searches_.front().dueBy;
    if (dueBy && now > *dueBy + timeouts_.searchOverrun) return "it kept searching past its time";
    return nullptr;
}

void EngineBridge::readLoop() {
    while (!stopping_) {
        std::shared_ptr<LineChannel> channel;
        bool searching = false;
        {
            std::lock_guard lock(mutex_);
            // Put to sleep once a stopped search has answered, so the engine goes back whole.
            const bool answered =
                searches_.empty() || Clock::now() > sleepAsked_ + STOPPED_ANSWER_WAIT;
            if ((sleepWanted_ && answered) || idleTooLongLocked()) return sleepLocked();
            channel = channel_;
            searching = !searches_.empty();
        }
        const ReadResult read = channel->readLine(searching ? timeouts_.poll : timeouts_.idlePoll);
        const bool good = read.status == ReadStatus::LINE && handleLine(read.line);
        {
            std::lock_guard lock(mutex_);
            if (good || read.status == ReadStatus::TIMEOUT) {
                const char* hang = hangLocked(!good);
                if (!hang) continue;
                fault_ = {EngineFault::NOT_ANSWERING, hang};
            } else if (read.status == ReadStatus::OVERLONG) {
                fault_ = {EngineFault::NOT_ANSWERING, "it sent a line without end"};
            } else if (read.status == ReadStatus::CLOSED) {
                fault_ = {EngineFault::DIED, "it stopped"};
            }
        }
        if (!stopping_ && !restartEngine()) return;
    }
}

} // namespace engine
