#pragma once
#include "chess/Game.h"
#include "engine/EngineFault.h"
#include "engine/EngineNeed.h"
#include "engine/LineChannel.h"
#include "engine/PositionTracker.h"
#include "engine/UciParse.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// The game's bridge to the engine: the engine interface operations over a line channel to a
// separate engine process. A position tracker follows every "position" and "ucinewgame", and a
// reader thread hands each best move to the sink, with the tag of the "go" it answers (each "go"
// gets exactly one "bestmove", in order). A best move that is not legal in the position its
// search started from, a line longer than kMaxLineBytes, the engine dying or going silent during
// a search, or past the search's own time limit (a stopped search's is "at once"): each is an
// engine fault, and the engine is started again with the options, the position and the search
// re-sent. After maxRestarts in a row the engine is given up until revive(). Every operation
// may be called from any thread; the sink runs on the reader thread.
// An engine needed only now and then sleeps between uses (sleep(), Timeouts::idleSleep): its
// process ends, or goes to the hand-back for another use, and the next "go" or wake() starts
// one again with the options and position, as after a fault but without counting as one.
class EngineBridge {
public:
    // Makes a connected channel, or returns null with error set.
    using ChannelFactory = std::function<std::shared_ptr<LineChannel>(std::string& error)>;
    // The best move, matched against the legal moves of the position its search started from
    // (Move{} for "(none)": no move there), and the tag given with the "go" it answers.
    using BestMoveSink =
        std::function<void(chess::Move move, const std::string& ponder, std::uint64_t search)>;
    // search: the tag of the "go" whose search printed the line.
    using InfoSink = std::function<void(const SearchInfo& info, std::uint64_t search)>;

    struct Timeouts {
        // Silence from the engine during a search after which it counts as hung. Stockfish
        // speaks at least every few seconds while it searches.
        std::chrono::milliseconds searchSilence{20000};
        // Time past a search's own time limit (see searchTimeLimit) after which an engine that
        // still talks but never answers counts as hung.
        std::chrono::milliseconds searchOverrun{20000};
        // The time limit of a search that ends by itself but has no limit in time or nodes
        // ("depth", "mate"). "infinite" and "ponder" have none until they are stopped.
        std::chrono::milliseconds searchWithoutLimit{60000};
        // Silence during a search, or time past its limit, after which the player is told the
        // engine is not answering.
        std::chrono::milliseconds noticeSilence{5000};
        // How often the reader thread looks at the clock while the engine is quiet in a search,
        // and between searches, when nothing can go silent (a game waiting for the player then
        // costs the process fewer wake-ups).
        std::chrono::milliseconds poll{50};
        std::chrono::milliseconds idlePoll{250};
        // Starts in a row without a best move in between before the engine is given up.
        int maxRestarts = 3;
        // Time without a search after which the engine is put to sleep; 0: never.
        std::chrono::milliseconds idleSleep{0};
    };
    // Takes an engine this bridge no longer needs, in working order with nothing asked of it,
    // with what it holds: kept for another use, or closed. Without one such an engine is
    // closed.
    using HandBack = std::function<void(std::shared_ptr<LineChannel>, const EngineHeld& held)>;

    EngineBridge(ChannelFactory factory, BestMoveSink sink, Timeouts timeouts);
    EngineBridge(ChannelFactory factory, BestMoveSink sink)
        : EngineBridge(std::move(factory), std::move(sink), Timeouts()) {}
    EngineBridge(const EngineBridge&) = delete;
    EngineBridge& operator=(const EngineBridge&) = delete;
    ~EngineBridge();

    // Receives every scored "info" line of a search on the reader thread, before its best
    // move. Set before start().
    void setInfoSink(InfoSink sink) { infoSink_ = std::move(sink); }
    // Set before start().
    void setHandBack(HandBack handBack) { handBack_ = std::move(handBack); }
    // Starts the engine and the reader thread; false (error() says why) when no engine starts.
    bool start();
    // Starts no engine yet: the first "go" or wake() does.
    void startAsleep();
    // Starts the engine of a sleeping bridge, with the options, the position and the search
    // under way; false (error() says why) when none starts. True at once when it runs.
    bool wake();
    // Ends the engine (a search under way is dropped and asked again at the wake) and keeps
    // everything else; waits for the reader thread. Does nothing unless the engine runs.
    void sleep();
    bool asleep() const { return asleep_; }
    // Sets the need's options (threads, hash, candidates, skill).
    void configure(const EngineNeed& need);
    // What the engine running now holds, or the next one will start with.
    EngineLoad load() const;
    bool available() const { return available_; }
    std::string error() const;
    // Why the engine was given up; NONE while it is available.
    EngineFault fault() const;
    // Starts an engine that was given up (or never started) again, with the options, the
    // position and the search under way; false (error() says why) when none starts. Does
    // nothing while the engine is available.
    bool revive();
    // Ends the reader thread and the engine for good: start() and revive() refuse from then on.
    // The destructor does it too.
    void stop();
    // Times the engine was started again after dying or hanging.
    int restarts() const { return restarts_; }

    // The start position, for the tracker and the engine.
    void setUpForMobile();
    // Forwards one UCI command line after checking it; a malformed line, or a "position"
    // whose FEN or moves are illegal, changes nothing and is not forwarded. A "go" carries
    // search, which comes back with its best move.
    void execute_command(const std::string& line, std::uint64_t search = 0);
    // The engine's position is the game as it stands: the start and the moves, written as one
    // "position" line here and nowhere else.
    void setGame(const chess::Game& game);
    // The FEN of the position after the last accepted "position" or "ucinewgame"; at once.
    std::string getFen() const;
    // The last move of the last accepted "position", "" when it has none.
    std::string lastMove() const;
    // That position itself.
    chess::Position position() const;
    // True while a "go" was sent and its best move has not come yet.
    bool searchPending() const;
    // An answer is awaited from an engine that has been silent for noticeSilence, that is
    // noticeSilence past the search's time limit, or that had to be started again since its
    // last good answer.
    bool stalled() const;

private:
    // A "go" sent to the current engine: its tag, the position it searches and when its
    // answer is due by its own limits (never: an infinite search not stopped yet).
    struct Search {
        std::uint64_t tag = 0;
        PositionTracker position;
        std::optional<std::chrono::steady_clock::time_point> dueBy;
    };
    struct Fault {
        EngineFault kind = EngineFault::NONE;
        std::string text; // for error()
    };

    void readLoop();
    // The reader ends: the engine sleeps; under mutex_.
    void sleepLocked();
    // The lines that put back what was changed, or nullopt when one is not known.
    std::optional<std::vector<std::string>> resetLinesLocked() const;
    // No search since idleSleep; under mutex_.
    bool idleTooLongLocked() const;
    void setOptionLocked(const std::string& name, const std::string& value);
    // False when the line shows a faulty engine.
    bool handleLine(const std::string& line);
    void handleInfo(const std::string& line);
    bool restartEngine();
    // Gives the engine up, or gets a new one; under mutex_.
    void giveUpLocked(EngineFault kind, const std::string& error);
    void connectLocked(std::shared_ptr<LineChannel> channel, bool restart);
    // What makes the engine count as hung now, or null when nothing does.
    const char* hangLocked(bool silent) const;
    void sendGoLocked();
    void sendLocked(const std::string& line);
    void resendStateLocked(bool restart);
    std::string positionLineLocked() const;

    ChannelFactory factory_;
    BestMoveSink sink_;
    InfoSink infoSink_;
    HandBack handBack_;
    Timeouts timeouts_;

    mutable std::mutex mutex_; // guards everything below it
    std::shared_ptr<LineChannel> channel_;
    PositionTracker tracker_;
    std::string positionFen_ = "startpos"; // the last accepted position command, re-sent on restart
    std::vector<std::string> positionMoves_;
    std::vector<std::pair<std::string, std::string>> options_; // in the order first set
    std::string pendingGo_; // the "go" line of the search under way; empty when none
    std::uint64_t pendingTag_ = 0;
    std::optional<std::chrono::milliseconds> pendingLimit_; // the pending search's own time limit
    std::deque<Search> searches_; // sent and not yet answered, oldest first
    std::string error_;
    Fault fault_;   // what the engine did wrong last
    Fault givenUp_; // the fault that made the bridge give the engine up
    std::chrono::steady_clock::time_point lastHeard_;
    std::chrono::steady_clock::time_point lastSent_;
    std::chrono::steady_clock::time_point sleepAsked_;
    EngineLoad peak_;                             // of the engine running now
    std::map<std::string, std::string> defaults_; // its options' defaults, as it listed them

    std::atomic<bool> available_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> asleep_{false};
    std::atomic<bool> sleepWanted_{false};
    std::atomic<int> restarts_{0};
    std::atomic<int> restartsInARow_{0}; // the reader thread's, or revive's while none reads
    std::mutex startMutex_;              // one start() or revive() at a time
    std::thread reader_;
};

} // namespace engine
