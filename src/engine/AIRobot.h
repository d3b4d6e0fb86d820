#pragma once
#include "engine/EngineBridge.h"
#include "engine/HumanPace.h"
#include "engine/LevelTable.h"
#include "engine/ReplyClock.h"
#include "engine/RungMoveChoice.h"
#include "engine/SearchClock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <string_view>
#include <thread>

class AIRobotDelegate;
namespace stage {
template <class T> class Immortal;
}

// The game's driver for the engine: owns the engine thread and its queue of UCI commands,
// turns the engine level and time control into "setoption" and "go" commands and hands best
// moves to its delegate. Queue operations and command_to_engine may be called from any thread
// (the game calls them on the main thread); best moves arrive on the engine's reading thread.
class AIRobot {
public:
    // The process-wide robot, never destroyed.
    static AIRobot* getInstance();

    // A robot of its own (tests, tools); factory makes the engine channel, by default the
    // engine process found from enginePath. The destructor ends its engine thread.
    explicit AIRobot(engine::EngineBridge::ChannelFactory factory = {});
    AIRobot(const AIRobot&) = delete;
    AIRobot& operator=(const AIRobot&) = delete;
    virtual ~AIRobot();

    virtual std::string getAiName() const { return aiName; }
    virtual void setAiName(const std::string& v) { aiName = v; }
    virtual int getAiLevel() const { return aiLevel; }
    virtual void setAiLevel(int v) { aiLevel = v; }
    virtual AIRobotDelegate* getDelegate() const;
    // Waits for a best move being handed to the old delegate, so that one can be destroyed
    // once this returns.
    virtual void setDelegate(AIRobotDelegate* v);
    virtual bool getIsFirstMove() const { return isFirstMove; }
    virtual void setIsFirstMove(bool v) { isFirstMove = v; }
    virtual bool getIgnoreBestmove() const { return ignoreBestmove; }
    virtual void setIgnoreBestmove(bool v) { ignoreBestmove = v; }
    virtual bool getEngineThreadShouldStop() const { return engineThreadShouldStop; }
    virtual void setEngineThreadShouldStop(bool v) { engineThreadShouldStop = v; }
    virtual bool getEngineThreadIsRunning() const { return engineThreadIsRunning; }
    virtual void setEngineThreadIsRunning(bool v) { engineThreadIsRunning = v; }
    virtual bool getEngineIsThinking() const { return engineIsThinking; }
    virtual void setEngineIsThinking(bool v) { engineIsThinking = v; }
    virtual bool getEngineIsPlaying() const { return engineIsPlaying; }
    // Clearing it also drops a reply held back by the minimum pause.
    virtual void setEngineIsPlaying(bool v);

    // Starts the engine thread and queues the handshake; no engine runs until a screen asks
    // for it (useEngine, or a search). Once.
    void initWithGameController();
    // A screen needs the engine from now on: it starts (or wakes) with the level's options, so
    // that a missing engine shows at once. Main thread.
    void useEngine();
    // The screen is done with it: the engine ends (or goes to the next use, see
    // engine::EngineSource) after any search; a later search or useEngine starts it again.
    // Main thread.
    void releaseEngine();
    // An engine waiting for no screen is put to sleep after this long.
    static constexpr std::chrono::minutes IDLE_SLEEP{5};
    // Ends the engine thread and the engine for good, as the destructor does, for the robot
    // that is never destroyed: at the app's end. Main thread.
    void endEngine();
    void sendCommand(std::string command);
    void commitCommands();
    bool commandIsWaiting() const;
    std::string getCommand();
    // Executes one command at once on the caller's thread, bypassing the queue.
    void command_to_engine(const std::string& command);
    std::string getFen() const;
    // The engine's position is the game as it stands (at once, on the caller's thread).
    void setGame(const chess::Game& game);
    void abortSearch();
    void engineGo();
    // An engine level of the scale in engine/EngineLevel.h: the rungs or 1..20. Sends the level's
    // threads, hash and candidate count when they change, then its skill.
    void setLevel(int level);
    // The level maps; a rung is its own level, any other level outside 1..20 counts as the
    // nearest of them.
    int skill(int level) const;
    int depth(int level) const;
    float moveTime(int level) const;
    int threads(int level) const;
    int hashMb(int level) const;
    // Lines the engine scores at once: the picked levels' own count, else one.
    int multiPv(int level) const;
    // How a rung or a low level picks its move among the engine's scores; null for the levels
    // above engine::PICKED_LEVEL_TOP, which play the engine's own move at their skill.
    static const engine::RungStyle*
    pickerStyle(int level, const engine::LevelTable& table = engine::desktopLevels());
    // The settings of each level for the engine this robot runs (default: the desktop's).
    // Before initWithGameController.
    void setLevelTable(const engine::LevelTable& table) { levelTable = &table; }
    const engine::LevelTable& getLevelTable() const { return *levelTable; }
    // The low levels answer in a few milliseconds: the game holds their reply as long as a
    // person would think (engine/HumanPace.h), at least this long, clock aside.
    static constexpr std::chrono::milliseconds REPLY_PAUSE{300};
    static bool holdsReplies(int level);
    // The shortest time from the request to the reply at a level, clock aside.
    std::chrono::milliseconds minimumReplyPause(int level) const;

    // The game's time control and clocks the next searches are asked with (at first: no limit).
    // Main thread.
    void setSearchClock(const engine::SearchClock& clock) { searchClock = clock; }
    // The longest a search asked for now at the level and time control may take.
    std::chrono::milliseconds searchLimit() const;
    // The best move of the search tagged search (the tag sendCommand gave its "go"): handed to
    // the delegate only when that is the search wanted now, the latest asked for and not
    // aborted; any other is an answer to a question no longer asked, and is dropped.
    void engineMadeMove(chess::Move move, std::string ponder, std::uint64_t search);

    // The engine program to start (tests, tools); empty: the one engine::EngineSource gives,
    // shared with the other uses. Before initWithGameController.
    void setEnginePath(const std::string& path) { enginePath = path; }
    // Where the engine runs when it is no child process (tests): each start of the engine asks
    // this factory. Before initWithGameController.
    void setChannelFactory(engine::EngineBridge::ChannelFactory factory) {
        hostFactory = std::move(factory);
    }
    // The low levels' minimum reply pause; 0 (tools and tests) turns the person's pace off.
    // Main thread, between searches.
    void setReplyPause(std::chrono::milliseconds pause) { replyPause = pause; }
    // The clock the person's pace is measured and waited on (default: the steady clock); it must
    // outlive the robot. Main thread, before the first search.
    void setReplyClock(engine::ReplyClock& clock) { replyClock = &clock; }
    // Makes the rungs' choices repeat: the same seed, position and engine give the same moves.
    void setRungSeed(std::uint64_t seed);
    // The score of the best line the engine last reported, from the searching side's view, on
    // the scale of engine::scoredMoveFrom (a mate beyond any centipawns); nullopt before any.
    // Any thread.
    std::optional<int> latestScore() const;
    // True once the engine could not be started, or stopped working for good.
    bool engineFailed() const;
    // A search waits on an engine that is silent or being started again: not answering yet.
    bool engineStalled() const;
    // What made the engine fail, for the screen; NONE while it works.
    engine::EngineFault engineFault() const;
    // Why the engine failed, in a developer's words.
    std::string engineError() const;
    // After the engine failed: starts it again (a new game, a resume, the player's retry), and
    // the search wanted now, if any, is asked of it. False when it could not be started. Main
    // thread.
    bool restartEngine();
    // The engine was started (or failed to) and every queued command has been executed.
    bool engineReady() const;
    // A search is under way, a command waits in the queue, or a best move is being handed over.
    bool isBusy() const;

private:
    // The robot's own queued commands, in order with the engine's (no UCI command has these
    // names).
    static constexpr std::string_view SLEEP_COMMAND = "sleep";
    static constexpr std::string_view WAKE_COMMAND = "wake";

    void startEngine();
    void engine_init();
    // tag: the one of a "go", taken in queue order.
    void executeQueued(const std::string& command, std::uint64_t tag);
    std::string goCommand() const;
    // The side to move in the engine's position searches.
    bool whiteSearches() const;
    // The movetime a count-down clock allows the search at the level.
    int clockCapMs() const;
    void sendLevelOptions(int level);
    void onSearchInfo(const engine::SearchInfo& info, std::uint64_t search);
    // The move to hand over for the search tagged search: a rung's own choice, else best.
    chess::Move replyFor(chess::Move best, std::uint64_t search);
    // When the reply to the search asked for last may come: at the low levels a person's pace
    // from the request on, in the position the engine holds.
    std::chrono::steady_clock::time_point replyTimeFor(chess::Move reply);
    // Waits until notBefore; false when the reply stopped being wanted meanwhile.
    bool holdReply(unsigned epoch, std::chrono::steady_clock::time_point notBefore);
    // The clock of the side to move as the search is asked for.
    engine::PaceClock paceClock() const;
    void dropHeldReply();
    engine::EngineBridge::ChannelFactory processFactory();
    // The engine comes from, and goes back to, engine::EngineSource.
    bool usesSharedEngines() const { return !hostFactory && enginePath.empty(); }
    // The tag of a queued "go", taken in queue order by the engine thread; under cv_m.
    std::uint64_t takeGoTag();

    std::string aiName;
    int aiLevel = 1;
    AIRobotDelegate* delegate = nullptr;
    bool isFirstMove = true;
    bool ignoreBestmove = false;
    std::atomic<bool> engineThreadShouldStop{false};
    std::atomic<bool> engineThreadIsRunning{false};
    std::atomic<bool> engineIsThinking{false};
    std::atomic<bool> engineIsPlaying{false};

    std::thread spareThread;
    std::thread engineThread;
    std::queue<std::string> commands;
    const int levelCount = 20;
    const engine::LevelTable* levelTable = &engine::desktopLevels();
    engine::SearchClock searchClock;

    // The queue's lock, wake-up and commit mark; one set per robot.
    mutable std::mutex cv_m;
    // Held while a best move is handed to the delegate and while the delegate changes.
    mutable std::mutex delegateMutex;
    std::condition_variable cv;
    int threadIDx = 0;

    std::string enginePath;
    engine::EngineBridge::ChannelFactory hostFactory;
    std::unique_ptr<engine::EngineBridge> bridge;
    std::atomic<bool> engineStarted{false};
    std::atomic<int> movesInDelivery{0};
    // Every "go" queued gets a tag; the latest one asked for is wanted until its move comes or
    // it is aborted (0: none).
    std::queue<std::uint64_t> goTags; // guarded by cv_m, one per "go" in commands
    std::atomic<std::uint64_t> nextSearch{0};
    std::atomic<std::uint64_t> wantedSearch{0};

    // The options last sent for the level; main thread (the first Threads at engine start).
    int initialThreads = 1; // the engine's first Threads; fixed before the engine thread starts
    int sentThreads = 0;
    int sentHash = 0;
    int sentMultiPv = 1;
    // The threads and hash of the level asked for last: what a shared engine may hold.
    std::atomic<int> wantedThreads{1};
    std::atomic<int> wantedHash{8};
    // Commands taken out of the queue and not yet executed; guarded by cv_m.
    int executing = 0;
    std::chrono::milliseconds replyPause{REPLY_PAUSE};

    // The level of the search asked for last, when and on what clock. Set by engineGo.
    std::atomic<int> searchLevel{1};
    struct PaceRequest {
        std::chrono::steady_clock::time_point asked;
        engine::PaceClock clock;
        std::chrono::milliseconds floor{0}; // 0: the reply comes as soon as it is there
    };
    PaceRequest paceRequest;    // guarded by pauseMutex
    std::mt19937_64 paceRandom; // guarded by pauseMutex
    // Changes whenever a held reply must be dropped (new search, abort, other delegate).
    std::atomic<unsigned> replyEpoch{0};
    std::mutex pauseMutex;
    std::condition_variable pauseCv;
    engine::SteadyReplyClock steadyClock;
    engine::ReplyClock* replyClock = &steadyClock;

    // A rung search's scores, one per root move, and the tag of their search; written on the
    // reading thread, seeded from others.
    mutable std::mutex rungMutex;
    std::uint64_t scoresSearch = 0;
    std::vector<engine::ScoredMove> searchScores;
    std::optional<int> bestLineScore; // guarded by rungMutex
    std::mt19937_64 rungRandom;
};
