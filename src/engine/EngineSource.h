#pragma once
#include "engine/EngineBridge.h"
#include "engine/EngineNeed.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Where the game's engines come from: the engine program (the host's --engine) or the host's
// own channel (the web's Worker), and the cores they may use. An engine handed back by a use
// that ended is kept a while for the next use, so that a review after a game, or a game after
// a review, takes over the same process rather than start another; one that holds more than
// the next use wants is closed instead and a fresh one started, so its memory goes back. After
// keepFor unused it is closed. Every operation may be called from any thread.
//
// A screen that needs an engine of its own makes a bridge from here:
//   EngineBridge bridge(source->factory([] { return loadOf(need); }), sink);
//   bridge.setHandBack(source->handBack());
//   bridge.startAsleep();      // or start(); the first "go" starts the engine
//   bridge.configure(need);    // then position and go; bridge.sleep() when done
class EngineSource {
public:
    static EngineSource* getInstance();
    static constexpr std::chrono::milliseconds KEEP_FOR{15000};

    EngineSource() = default;
    EngineSource(const EngineSource&) = delete;
    EngineSource& operator=(const EngineSource&) = delete;
    ~EngineSource();

    // The engine program; empty: Stockfish on PATH or in /usr/games.
    void setEnginePath(const std::string& path);
    // Where the engine runs when it is no child process (the web's Worker); empty: a process.
    void setChannelFactory(EngineBridge::ChannelFactory factory);
    // At most this many cores for the engines (the host's --jobs); 0: every core there is.
    void setCoreLimit(int cores);
    // The cores the engines may use, at least 1.
    int cores() const;
    void setKeepFor(std::chrono::milliseconds keepFor);

    // A channel factory for a bridge whose use holds at most wanted() at each start: the kept
    // engine when it holds no more than that, else a new one.
    EngineBridge::ChannelFactory factory(std::function<EngineLoad()> wanted);
    // The bridge's hand-back to here.
    EngineBridge::HandBack handBack();
    // An engine is kept for the next use now.
    bool keepsEngine() const;
    // Closes the kept engine and keeps none from now on; at the app's end.
    void shutdown();

private:
    std::shared_ptr<LineChannel> take(const EngineLoad& wanted);
    std::shared_ptr<LineChannel> open(std::string& error);
    void keep(std::shared_ptr<LineChannel> channel, const EngineHeld& held);
    // Closes the kept engine once keepFor has passed without a use taking it.
    void closeWhenUnused();

    mutable std::mutex mutex_; // guards everything below it
    std::string enginePath_;
    EngineBridge::ChannelFactory hostFactory_;
    int coreLimit_ = 0;
    std::chrono::milliseconds keepFor_{KEEP_FOR};
    std::shared_ptr<LineChannel> kept_;
    EngineLoad keptLoad_;
    std::chrono::steady_clock::time_point keptUntil_;
    bool ended_ = false;
    std::condition_variable changed_;
    std::thread closer_;
};

} // namespace engine
