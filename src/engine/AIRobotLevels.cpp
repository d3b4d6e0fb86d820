#include "engine/AIRobot.h"

#include "engine/EngineLevel.h"

#include <algorithm>
#include <cstdio>

namespace {
// The rungs and the levels up to this one search on one thread with a small hash: their
// strength must not depend on the phone's cores, and a phone has little memory to spare.
constexpr int LOW_LEVEL_TOP = 8;
constexpr int LOW_HASH_MB = 8;
constexpr int MIDDLE_LEVEL_TOP = 14;
constexpr int MIDDLE_HASH_MB = 16;
constexpr int HIGH_HASH_MB = 32;
// The picked levels search at full skill to their depth: the time is only a safety net for a
// slow phone, the strength must come from the depth.
constexpr int PICKED_SKILL = 20;
constexpr float PICKED_MOVE_TIME_MS = 2000;
// No position has more than 218 legal moves; some builds take no more than 256 lines
// (stockfish.js ignores a larger value, and a rung would then see the best move alone).
constexpr int MOST_LINES = 256;
// The top level on a count-down clock: this share of its remaining time plus half the increment.
constexpr int TOP_SHARE_OF_CLOCK = 40;

std::string sixDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

bool lowLevel(int level) {
    return level <= LOW_LEVEL_TOP;
}

// One per core up to what the engine build takes.
int coreThreads(int most) {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, static_cast<unsigned>(std::max(most, 1))));
}

// A level above the picked ones.
const engine::LevelSetting& settingOf(const engine::LevelTable& table, int level) {
    const int first = engine::PICKED_LEVEL_TOP + 1;
    return table.levels.at(static_cast<std::size_t>(std::clamp(level, first, 20) - first));
}
} // namespace

const engine::RungStyle* AIRobot::pickerStyle(int level, const engine::LevelTable& table) {
    if (levels::isRung(level))
        return &table.rungs.at(static_cast<std::size_t>(levels::rungIndex(level)));
    if (level >= levels::FIRST_LEVEL && level <= engine::PICKED_LEVEL_TOP)
        return &table.lowLevels.at(static_cast<std::size_t>(level - levels::FIRST_LEVEL));
    return nullptr;
}

int AIRobot::skill(int level) const {
    level = levels::normalized(level);
    if (pickerStyle(level, *levelTable)) return PICKED_SKILL;
    return settingOf(*levelTable, level).skill;
}

int AIRobot::depth(int level) const {
    level = levels::normalized(level);
    if (const engine::RungStyle* style = pickerStyle(level, *levelTable)) return style->depth;
    return settingOf(*levelTable, level).depth;
}

float AIRobot::moveTime(int level) const {
    level = levels::normalized(level);
    if (pickerStyle(level, *levelTable)) return PICKED_MOVE_TIME_MS;
    return static_cast<float>(settingOf(*levelTable, level).moveTimeMs);
}

int AIRobot::threads(int level) const {
    return lowLevel(levels::normalized(level)) ? 1 : coreThreads(levelTable->maxThreads);
}

int AIRobot::hashMb(int level) const {
    level = levels::normalized(level);
    if (lowLevel(level)) return LOW_HASH_MB;
    return level <= MIDDLE_LEVEL_TOP ? MIDDLE_HASH_MB : HIGH_HASH_MB;
}

int AIRobot::multiPv(int level) const {
    const engine::RungStyle* style = pickerStyle(levels::normalized(level), *levelTable);
    return style ? std::clamp(style->lines, 1, MOST_LINES) : 1;
}

bool AIRobot::holdsReplies(int level) {
    return lowLevel(levels::normalized(level));
}

std::chrono::milliseconds AIRobot::minimumReplyPause(int level) const {
    return holdsReplies(level) ? replyPause : std::chrono::milliseconds(0);
}

void AIRobot::setLevel(int level) {
    aiLevel = levels::normalized(level);
    sendLevelOptions(aiLevel);
    sendCommand("setoption name Skill Level value " + std::to_string(skill(aiLevel)));
    commitCommands();
}

void AIRobot::sendLevelOptions(int level) {
    wantedThreads = threads(level);
    wantedHash = hashMb(level);
    // An engine given fewer threads or a smaller hash keeps most of its memory: a new one
    // starts small at the next search instead.
    if (threads(level) < sentThreads || hashMb(level) < sentHash)
        sendCommand(std::string(SLEEP_COMMAND));
    // Each change costs the engine a reallocation: only what differs from the last level.
    const auto send = [this](const char* name, int value, int& sent) {
        if (value == sent) return;
        sent = value;
        sendCommand(std::string("setoption name ") + name + " value " + std::to_string(value));
    };
    send("Threads", threads(level), sentThreads);
    send("Hash", hashMb(level), sentHash);
    send("MultiPV", multiPv(level), sentMultiPv);
}

void AIRobot::engineGo() {
    engineIsPlaying = true;
    dropHeldReply();
    searchLevel = aiLevel;
    {
        std::lock_guard lock(pauseMutex);
        paceRequest = {replyClock->now(), paceClock(), minimumReplyPause(aiLevel)};
    }
    sendCommand(goCommand());
}

engine::PaceClock AIRobot::paceClock() const {
    engine::PaceClock clock;
    if (searchClock.kind == engine::SearchClock::Kind::PerMove)
        clock.perMoveMs = searchClock.perMoveMs;
    if (searchClock.kind != engine::SearchClock::Kind::CountDown) return clock;
    const bool white = whiteSearches();
    clock.remainingMs = white ? searchClock.whiteMs : searchClock.blackMs;
    clock.incrementMs = white ? searchClock.whiteIncrementMs : searchClock.blackIncrementMs;
    return clock;
}

bool AIRobot::whiteSearches() const {
    return bridge->position().sideToMove() == chess::Color::White;
}

int AIRobot::clockCapMs() const {
    const bool white = whiteSearches();
    const int remaining = white ? searchClock.whiteMs : searchClock.blackMs;
    const int increment = white ? searchClock.whiteIncrementMs : searchClock.blackIncrementMs;
    // Below the top level a clock never buys more thought than the level's own limits.
    if (aiLevel < levelCount) return static_cast<int>(moveTime(aiLevel));
    // The top level spends what a strong player would, never half of what is left.
    const int share = remaining / TOP_SHARE_OF_CLOCK + increment / 2;
    return std::max(1, std::min(share, remaining / 2));
}

std::chrono::milliseconds AIRobot::searchLimit() const {
    if (searchClock.kind == engine::SearchClock::Kind::Unlimited)
        return std::chrono::milliseconds(static_cast<int>(moveTime(aiLevel)));
    if (searchClock.kind == engine::SearchClock::Kind::PerMove) {
        const int perMove = searchClock.perMoveMs;
        return std::chrono::milliseconds(
            aiLevel < levelCount ? std::min(perMove, static_cast<int>(moveTime(aiLevel)))
                                 : perMove);
    }
    return std::chrono::milliseconds(clockCapMs());
}

std::string AIRobot::goCommand() const {
    const std::string depthPart = " depth " + std::to_string(depth(aiLevel));
    if (searchClock.kind == engine::SearchClock::Kind::Unlimited)
        return "go movetime " + sixDecimals(moveTime(aiLevel)) + depthPart;
    // The top level searches as deep as its time allows.
    const std::string limits = " movetime " + std::to_string(searchLimit().count()) +
                               (aiLevel < levelCount ? depthPart : "");
    if (searchClock.kind == engine::SearchClock::Kind::PerMove) return "go" + limits;
    return "go wtime " + std::to_string(searchClock.whiteMs) + " btime " +
           std::to_string(searchClock.blackMs) + " winc " +
           std::to_string(searchClock.whiteIncrementMs) + " binc " +
           std::to_string(searchClock.blackIncrementMs) + limits;
}
