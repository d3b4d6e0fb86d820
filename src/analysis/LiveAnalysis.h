#pragma once
#include "analysis/Score.h"
#include "chess/Game.h"
#include "chess/Move.h"
#include "chess/Position.h"
#include "engine/EngineBridge.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace analysis {

// One of the engine's best lines: its score from White's side, the depth it reached and its
// moves, legal from the position analysed.
struct EngineLine {
    Score score;
    int depth = 0;
    std::vector<chess::Move> moves;
};

// What the engine has said of the position on show so far.
struct LiveLines {
    enum class State { Off, Starting, Thinking, Done, NoEngine };
    State state = State::Off;
    // NoEngine: why, in a developer's words.
    std::string error;
    // The position the lines are for.
    chess::Position position;
    // Best first; fewer than asked for while the engine has not said more (or the position has
    // fewer legal moves).
    std::vector<EngineLine> lines;
};

// The analysis board's engine: its own engine process (never the opponent's nor the
// review's), started when a screen first asks and ended when it leaves, both on this service's
// thread so the screen never waits. Each position asked for is searched for its best few lines
// to a fixed depth; a new position stops the search of the last one. Every operation may be
// called from any thread.
class LiveAnalysis {
public:
    static constexpr int LINES = 3;
    static constexpr int DEPTH = 22;

    static LiveAnalysis* getInstance();
    // A service of its own (tests); factory makes the engine channel, by default one from the
    // game's engine source. The destructor ends its engine and thread.
    explicit LiveAnalysis(engine::EngineBridge::ChannelFactory factory = {}, int depth = DEPTH);
    ~LiveAnalysis();
    LiveAnalysis(const LiveAnalysis&) = delete;
    LiveAnalysis& operator=(const LiveAnalysis&) = delete;
    // Ends the engine and the thread for good, as the destructor does: at the app's end.
    void shutdown();

    // The game's last position is the one to analyse (its moves let the engine see
    // repetitions); the engine starts first if it is not running.
    void watch(const chess::Game& game);
    // No position is wanted any more: the search stops and the engine process ends.
    void leave();
    LiveLines lines() const;
    // Changes whenever the lines do, so a screen can look each frame at no cost.
    std::uint64_t version() const { return version_; }

private:
    void run();
    void startEngine();
    void search(const chess::Game& game);
    void onInfo(const engine::SearchInfo& info, std::uint64_t search);
    void onBestMove(std::uint64_t search);
    static engine::EngineBridge::ChannelFactory sourceFactory();
    void changedLocked() { ++version_; }

    int depth_;
    mutable std::mutex mutex_; // guards everything below it
    engine::EngineBridge::ChannelFactory factory_;
    std::condition_variable wake_;
    std::optional<chess::Game> wanted_; // the next position to search
    bool leaveWanted_ = false;
    bool stopping_ = false;
    std::uint64_t search_ = 0; // the tag of the search whose lines count
    bool engineUp_ = false;    // the thread has a running engine
    LiveLines lines_;
    std::thread thread_;
    // Only the service's thread touches the bridge.
    std::unique_ptr<engine::EngineBridge> bridge_;
    std::atomic<std::uint64_t> version_{0};
};

} // namespace analysis
