#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace engine {

// The time as the robot's pace sees it, and its wait for a held reply: the steady clock in the
// game; a test's own clock lets it see how long a reply is held without waiting it out.
class ReplyClock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~ReplyClock() = default;
    virtual time_point now() = 0;
    // Waits on wake (its lock held) until then, or until dropped() turns true; false if dropped.
    virtual bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                           time_point then, const std::function<bool()>& dropped) = 0;
};

// std::chrono::steady_clock itself.
class SteadyReplyClock : public ReplyClock {
public:
    time_point now() override { return std::chrono::steady_clock::now(); }
    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                   time_point then, const std::function<bool()>& dropped) override {
        return !wake.wait_until(lock, then, dropped);
    }
};

} // namespace engine
