#include "web/WorkerRegistry.h"

#include "stage/Immortal.h"
#include "web/WorkerChannel.h"

#include <emscripten.h>
#include <string>

namespace web {

WorkerRegistry* WorkerRegistry::getInstance() {
    static stage::Immortal<WorkerRegistry> registry;
    return &registry.get();
}

void WorkerRegistry::add(int id, const std::shared_ptr<WorkerChannel>& channel) {
    std::lock_guard lock(mutex_);
    channels_[id] = channel;
}

void WorkerRegistry::remove(int id) {
    std::lock_guard lock(mutex_);
    channels_.erase(id);
}

std::shared_ptr<WorkerChannel> WorkerRegistry::find(int id) {
    std::lock_guard lock(mutex_);
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : it->second.lock();
}

} // namespace web

// Called by the page (engine.js) on the main thread.
extern "C" {
EMSCRIPTEN_KEEPALIVE void chess_engine_line(int id, const char* line) {
    if (auto channel = web::WorkerRegistry::getInstance()->find(id)) channel->deliver(line);
}

EMSCRIPTEN_KEEPALIVE void chess_engine_failed(int id) {
    if (auto channel = web::WorkerRegistry::getInstance()->find(id)) channel->fail();
}
}
