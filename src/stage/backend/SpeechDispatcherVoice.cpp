#include "stage/Speech.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace stage {

#ifdef __EMSCRIPTEN__

std::unique_ptr<Voice> makeSystemVoice() {
    return nullptr;
}

#else

namespace {

// The few calls of libspeechd (speech-dispatcher's client library, libspeechd2), loaded at run
// time: the game runs, silent, where it is not installed. Values from its libspeechd.h.
struct SpeechLibrary {
    using Open = void* (*)(const char*, const char*, const char*, int);
    using Say = int (*)(void*, int, const char*);
    using SetLanguage = int (*)(void*, const char*);
    using Cancel = int (*)(void*);
    using Close = void (*)(void*);
    static constexpr int MODE_SINGLE = 0;
    static constexpr int PRIORITY_MESSAGE = 2;

    void* handle = nullptr;
    Open open = nullptr;
    Say say = nullptr;
    SetLanguage setLanguage = nullptr;
    Cancel cancel = nullptr;
    Close close = nullptr;

    bool load() {
        handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return false;
        open = reinterpret_cast<Open>(dlsym(handle, "spd_open"));
        say = reinterpret_cast<Say>(dlsym(handle, "spd_say"));
        setLanguage = reinterpret_cast<SetLanguage>(dlsym(handle, "spd_set_language"));
        cancel = reinterpret_cast<Cancel>(dlsym(handle, "spd_cancel"));
        close = reinterpret_cast<Close>(dlsym(handle, "spd_close"));
        return open && say && setLanguage && cancel && close;
    }
};

// Texts go to speech-dispatcher on a thread of their own: connecting may start the service and
// take a while, and the game must not wait for it. The text is handed over as data through the
// library's socket protocol; no shell or command line ever sees it.
class SpeechDispatcherVoice : public Voice {
public:
    explicit SpeechDispatcherVoice(SpeechLibrary library) : lib_(library) {
        worker_ = std::thread([this] { run(); });
    }
    ~SpeechDispatcherVoice() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }

    void say(const std::string& text, const std::string& language, bool interrupt) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (interrupt) queue_.clear();
            queue_.push_back({text, language, interrupt});
        }
        wake_.notify_one();
    }

private:
    struct Utterance {
        std::string text, language;
        bool interrupt;
    };

    void run() {
        void* connection = nullptr;
        bool failed = false;
        std::string language;
        for (;;) {
            Utterance next;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) break;
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            if (!connection && !failed) {
                connection = lib_.open("chess", "main", nullptr, SpeechLibrary::MODE_SINGLE);
                failed = connection == nullptr;
            }
            if (!connection) continue;
            if (next.language != language) {
                lib_.setLanguage(connection, next.language.c_str());
                language = next.language;
            }
            if (next.interrupt) lib_.cancel(connection);
            // The message priority queues each text after the one before; the text priority
            // would let the service drop a move said while another is still being spoken.
            lib_.say(connection, SpeechLibrary::PRIORITY_MESSAGE, next.text.c_str());
        }
        if (connection) lib_.close(connection);
    }

    SpeechLibrary lib_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Utterance> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace

std::unique_ptr<Voice> makeSystemVoice() {
    SpeechLibrary library;
    if (!library.load()) return nullptr;
    return std::make_unique<SpeechDispatcherVoice>(library);
}

#endif

} // namespace stage
