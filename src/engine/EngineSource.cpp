#include "engine/EngineSource.h"

#include "engine/EngineProcess.h"
#include "stage/Immortal.h"

#include <algorithm>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace engine {

EngineSource* EngineSource::getInstance() {
    static stage::Immortal<EngineSource> source;
    return &source.get();
}

EngineSource::~EngineSource() {
    shutdown();
}

void EngineSource::setEnginePath(const std::string& path) {
    std::lock_guard lock(mutex_);
    enginePath_ = path;
}

void EngineSource::setChannelFactory(EngineBridge::ChannelFactory factory) {
    std::lock_guard lock(mutex_);
    hostFactory_ = std::move(factory);
}

void EngineSource::setCoreLimit(int cores) {
    std::lock_guard lock(mutex_);
    coreLimit_ = std::max(cores, 0);
}

int EngineSource::cores() const {
    int there = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The cores this process is given (taskset, a container), not every core of the machine.
    cpu_set_t given;
    if (sched_getaffinity(0, sizeof given, &given) == 0) there = CPU_COUNT(&given);
#endif
    there = std::max(there, 1);
    std::lock_guard lock(mutex_);
    return coreLimit_ > 0 ? std::min(there, coreLimit_) : there;
}

void EngineSource::setKeepFor(std::chrono::milliseconds keepFor) {
    std::lock_guard lock(mutex_);
    keepFor_ = keepFor;
}

EngineBridge::ChannelFactory EngineSource::factory(std::function<EngineLoad()> wanted) {
    return [this, wanted = std::move(wanted)](std::string& error) {
        std::shared_ptr<LineChannel> channel = take(wanted ? wanted() : EngineLoad{});
        return channel ? channel : open(error);
    };
}

EngineBridge::HandBack EngineSource::handBack() {
    return [this](std::shared_ptr<LineChannel> channel, const EngineHeld& held) {
        keep(std::move(channel), held);
    };
}

bool EngineSource::keepsEngine() const {
    std::lock_guard lock(mutex_);
    return kept_ != nullptr;
}

std::shared_ptr<LineChannel> EngineSource::take(const EngineLoad& wanted) {
    std::shared_ptr<LineChannel> channel;
    {
        std::lock_guard lock(mutex_);
        channel = std::move(kept_);
        if (channel && channel->alive() && keptLoad_.within(wanted)) return channel;
    }
    // Too big for this use, or dead: its memory goes back.
    if (channel) channel->close();
    return nullptr;
}

std::shared_ptr<LineChannel> EngineSource::open(std::string& error) {
    EngineBridge::ChannelFactory host;
    std::string path;
    {
        std::lock_guard lock(mutex_);
        host = hostFactory_;
        path = enginePath_;
    }
    // Outside the lock: a Worker starts on the main thread, which may be asking here too.
    if (host) return host(error);
    auto process = std::make_shared<EngineProcess>();
    if (process->start(path)) return process;
    error = process->error();
    return nullptr;
}

void EngineSource::keep(std::shared_ptr<LineChannel> channel, const EngineHeld& held) {
    for (const std::string& line : held.resets)
        channel->sendLine(line);
    // The next use starts from a clean slate, as a new engine would.
    channel->sendLine("ucinewgame");
    std::shared_ptr<LineChannel> older;
    {
        std::lock_guard lock(mutex_);
        if (ended_ || keepFor_.count() <= 0) {
            older = std::move(channel);
        } else {
            older = std::move(kept_);
            kept_ = std::move(channel);
            keptLoad_ = held.peak;
            keptUntil_ = std::chrono::steady_clock::now() + keepFor_;
            if (!closer_.joinable()) closer_ = std::thread(&EngineSource::closeWhenUnused, this);
        }
    }
    changed_.notify_all();
    if (older) older->close();
}

void EngineSource::closeWhenUnused() {
    std::unique_lock lock(mutex_);
    while (!ended_) {
        if (!kept_) {
            changed_.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < keptUntil_) {
            changed_.wait_until(lock, keptUntil_);
            continue;
        }
        std::shared_ptr<LineChannel> unused = std::move(kept_);
        lock.unlock();
        unused->close();
        lock.lock();
    }
}

void EngineSource::shutdown() {
    std::shared_ptr<LineChannel> kept;
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        kept = std::move(kept_);
    }
    changed_.notify_all();
    if (closer_.joinable()) closer_.join();
    if (kept) kept->close();
}

} // namespace engine
