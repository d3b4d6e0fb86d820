#pragma once
#include <map>
#include <memory>
#include <mutex>

namespace stage {
template <class T> class Immortal;
}

namespace web {

class WorkerChannel;

// The engine channels by their Worker's number, so that what the page's main thread receives
// from a Worker reaches its channel (or nothing, once the channel is gone). Any thread.
class WorkerRegistry {
public:
    static WorkerRegistry* getInstance();
    void add(int id, const std::shared_ptr<WorkerChannel>& channel);
    void remove(int id);
    std::shared_ptr<WorkerChannel> find(int id);

private:
    friend class stage::Immortal<WorkerRegistry>;
    WorkerRegistry() = default;
    std::mutex mutex_;
    std::map<int, std::weak_ptr<WorkerChannel>> channels_;
};

} // namespace web
