#include "stage/TextureCache.h"

#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/Image.h"
#include "stage/Immortal.h"
#include "stage/backend/Platform.h"
#include "stage/backend/TextureImpl.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace stage {
namespace {

// Decoding threads: enough to keep a start-up short, few enough to leave the main thread a core.
int loaderCount() {
    int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

// A picture read from a file and shrunk to `scale` pixels per design unit when that is smaller.
struct Decoded {
    Image pixels;
    int width = 0, height = 0; // design units
};

bool decode(const std::string& path, float scale, Decoded& out, std::string* error) {
    return out.pixels.loadFromFile(path, error, scale, &out.width, &out.height);
}

RefPtr<Texture2D> textureOf(Decoded decoded, const std::string& path) {
    if (decoded.pixels.isEmpty()) return nullptr;
    auto t = makeRef<Texture2D>();
    t->impl().setPixels(std::move(decoded.pixels), decoded.width, decoded.height);
    t->impl().key = path;
    t->impl().file = path;
    return t;
}

float keptScale() {
    return Texture2D::Impl::keptScale(Director::getInstance()->getFrameScale());
}

} // namespace

struct TextureCache::Impl {
    struct Job {
        std::string file, path;
        LoadedCallback done;
        float scale = 1;
        std::vector<uint8_t> bytes; // the file, when it was read on the main thread
        bool read = false;
        Decoded decoded;
        bool ok = false;
        std::string error;
    };

    std::map<std::string, RefPtr<Texture2D>> textures; // by resolved path
    std::set<std::string> reported;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> todo, finished;
    std::vector<std::thread> loaders;
    bool stopping = false;
    int pending = 0;

    void report(const std::string& file, const std::string& why) {
        if (reported.insert(file).second)
            std::fprintf(stderr, "stage: cannot load image \"%s\": %s\n", file.c_str(),
                         why.c_str());
    }

    void loaderLoop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !todo.empty(); });
            if (stopping) return;
            Job job = std::move(todo.front());
            todo.pop_front();
            lock.unlock();
            decodeJob(job);
            lock.lock();
            finished.push_back(std::move(job));
        }
    }

    static void decodeJob(Job& job) {
        if (job.read)
            job.ok = job.decoded.pixels.loadFromMemory(job.bytes, &job.error, job.scale,
                                                       &job.decoded.width, &job.decoded.height);
        else
            job.ok = decode(job.path, job.scale, job.decoded, &job.error);
        job.bytes = {};
    }

    // The texture of an asynchronous load of `path` that is queued or finished; its callback
    // still comes in the next frame. Null when there is none, it failed, or a loader is on it:
    // the caller decodes it too rather than wait, since a browser's main thread must not block
    // (the loader's copy then finds the texture cached). Main thread.
    RefPtr<Texture2D> takeAsyncLoad(const std::string& path) {
        auto samePath = [&](const Job& j) { return j.path == path; };
        std::unique_lock lock(mutex);
        if (auto queued = std::find_if(todo.begin(), todo.end(), samePath); queued != todo.end()) {
            Job job = std::move(*queued);
            todo.erase(queued);
            lock.unlock();
            decodeJob(job);
            lock.lock();
            finished.push_back(std::move(job));
        }
        auto done = std::find_if(finished.rbegin(), finished.rend(), samePath);
        if (done == finished.rend() || !done->ok) return nullptr;
        RefPtr<Texture2D> t = textureOf(std::move(done->decoded), path);
        // Its delivery finds the texture in the cache.
        done->decoded = Decoded();
        if (t) textures[path] = t;
        return t;
    }
};

TextureCache* TextureCache::getInstance() {
    static Immortal<TextureCache> cache;
    return &cache.get();
}

TextureCache::TextureCache() : impl_(std::make_unique<Impl>()) {}

TextureCache::~TextureCache() {
    shutdown();
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        impl_->report(file, "file not found");
        return nullptr;
    }
    if (auto it = impl_->textures.find(path); it != impl_->textures.end()) return it->second;
    // Decoded once when a load of it is queued or done.
    if (RefPtr<Texture2D> t = impl_->takeAsyncLoad(path)) return t;
    Decoded decoded;
    std::string error;
    if (!decode(path, keptScale(), decoded, &error)) {
        impl_->report(file, error);
        return nullptr;
    }
    auto t = textureOf(std::move(decoded), path);
    if (!t) {
        impl_->report(file, "cannot make a texture");
        return nullptr;
    }
    impl_->textures[path] = t;
    return t;
}

void TextureCache::addImageAsync(const std::string& file, LoadedCallback done) {
    Impl::Job job;
    job.file = file;
    job.path = file.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(file);
    job.done = std::move(done);
    job.scale = keptScale();
    bool cached = impl_->textures.count(job.path) > 0;
    if (platform_traits::kImagesReadOnMainThread && !job.path.empty() && !cached) {
        job.bytes = FileUtils::getInstance()->getDataFromFile(job.path);
        job.read = true;
    }
    std::lock_guard lock(impl_->mutex);
    ++impl_->pending;
    if (job.path.empty() || cached) {
        // Delivered in the next frame like any other load, never from inside this call.
        job.ok = cached;
        job.error = "file not found";
        impl_->finished.push_back(std::move(job));
        return;
    }
    if (impl_->loaders.empty()) {
        impl_->stopping = false;
        for (int i = loaderCount(); i > 0; --i)
            impl_->loaders.emplace_back([this] { impl_->loaderLoop(); });
    }
    impl_->todo.push_back(std::move(job));
    impl_->wake.notify_one();
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    auto it = impl_->textures.find(path);
    return it == impl_->textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    impl_->textures.clear();
}

int TextureCache::getPendingAsyncCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->pending;
}

int TextureCache::getFinishedAsyncCount() const {
    std::lock_guard lock(impl_->mutex);
    return int(impl_->finished.size());
}

void TextureCache::deliverFinishedLoads() {
    std::deque<Impl::Job> ready;
    {
        std::lock_guard lock(impl_->mutex);
        ready.swap(impl_->finished);
    }
    for (auto& job : ready) {
        Texture2D* texture = nullptr;
        if (auto it = impl_->textures.find(job.path); it != impl_->textures.end()) {
            texture = it->second;
        } else if (job.ok) {
            auto t = textureOf(std::move(job.decoded), job.path);
            if (t) impl_->textures[job.path] = t;
            texture = t;
        }
        if (!texture) impl_->report(job.file, job.error.empty() ? "cannot decode" : job.error);
        {
            std::lock_guard lock(impl_->mutex);
            --impl_->pending;
        }
        if (job.done) job.done(texture);
    }
}

void TextureCache::shutdown() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->pending -= int(impl_->todo.size() + impl_->finished.size());
        impl_->todo.clear();
        impl_->finished.clear();
    }
    impl_->wake.notify_all();
    for (auto& loader : impl_->loaders)
        loader.join();
    impl_->loaders.clear();
}

} // namespace stage
