#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace stage {
template <class T> class Immortal;
}

// The game's only way to the host's advertising and analytics. Every call is fire-and-forget.
// On desktop there is no host activity: each call is recorded in memory (for tests) and goes
// nowhere else, so nothing about the player leaves the machine. Process-wide singleton, never
// destroyed; calls come from the main thread, reading the record is safe from any thread.
class PluginHelper {
public:
    // One outgoing call: the host method it stands for and its string arguments.
    struct Call {
        std::string method;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    static PluginHelper* getInstance();

    virtual ~PluginHelper() = default;

    virtual void logFireBaseEvent(const std::string& event);
    virtual void logPuzzleEvent(const std::string& event, const std::string& value);
    virtual void showAdmobInterstitial();
    virtual void showAdmobBanner();
    virtual void hideAdmobBanner();
    // True in a build whose host shows advertisements (CHESS_ADS); the desktop and Linux phone
    // builds show none, so their screens do not speak of them.
    virtual bool showsAds() const;

    // The calls made so far, oldest first.
    std::vector<Call> getCalls() const;
    // The event names passed to logFireBaseEvent, oldest first.
    std::vector<std::string> getFireBaseEvents() const;
    void clearCalls();

private:
    friend class stage::Immortal<PluginHelper>;
    PluginHelper() = default;
    void record(std::string method, std::vector<std::string> args);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};
