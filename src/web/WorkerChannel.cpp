#include "web/WorkerChannel.h"

#include "web/WorkerRegistry.h"

#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <emscripten/threading.h>

namespace web {
namespace {

// Runs on the main thread: the Worker's postMessage, then the copy of the line is freed.
void postToWorker(int id, char* line) {
    EM_ASM({ chessEngines.post($0, UTF8ToString($1)); }, id, line);
    std::free(line);
}

void terminateWorker(int id) {
    EM_ASM({ chessEngines.terminate($0); }, id);
}

} // namespace

std::shared_ptr<engine::LineChannel> WorkerChannel::start(std::string& error) {
    // Workers belong to the main thread; the engine thread waits for the answer.
    const int id = MAIN_THREAD_EM_ASM_INT({ return chessEngines.start(); });
    if (id <= 0) {
        error = "the engine cannot run in this browser (no Web Worker)";
        return nullptr;
    }
    std::shared_ptr<WorkerChannel> channel(new WorkerChannel(id));
    WorkerRegistry::getInstance()->add(id, channel);
    return channel;
}

WorkerChannel::~WorkerChannel() {
    close();
    WorkerRegistry::getInstance()->remove(id_);
}

bool WorkerChannel::sendLine(const std::string& line) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return false;
    }
    char* copy = static_cast<char*>(std::malloc(line.size() + 1));
    if (!copy) return false;
    std::memcpy(copy, line.c_str(), line.size() + 1);
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VII, postToWorker, id_, copy);
    return true;
}

engine::ReadResult WorkerChannel::readLine(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, timeout, [this] { return closed_ || !lines_.empty(); });
    if (!lines_.empty()) {
        engine::ReadResult result{engine::ReadStatus::LINE, std::move(lines_.front())};
        lines_.pop_front();
        return result;
    }
    return {closed_ ? engine::ReadStatus::CLOSED : engine::ReadStatus::TIMEOUT, {}};
}

bool WorkerChannel::alive() const {
    std::lock_guard lock(mutex_);
    return !closed_;
}

void WorkerChannel::close() {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        closed_ = true;
    }
    arrived_.notify_all();
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, terminateWorker, id_);
}

void WorkerChannel::deliver(std::string line) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        // One message may hold several lines; a faulty engine's endless line is cut here too.
        std::size_t start = 0;
        while (start <= line.size()) {
            std::size_t end = line.find('\n', start);
            if (end == std::string::npos) end = line.size();
            if (end > start) {
                if (end - start > engine::kMaxLineBytes) {
                    closed_ = true;
                    lines_.clear();
                    break;
                }
                lines_.push_back(line.substr(start, end - start));
            }
            start = end + 1;
        }
    }
    arrived_.notify_all();
}

void WorkerChannel::fail() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    arrived_.notify_all();
}

} // namespace web
