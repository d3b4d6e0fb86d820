#include "stage/backend/Mixer.h"
#include "stage/backend/Platform.h"

#include "stage/backend/AlsaQuiet.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace stage {

namespace {

constexpr int CHANNELS = 16;

// The device itself; no lock is held, so the main thread goes on meanwhile.
bool openDevice() {
    const AlsaQuiet quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(CHANNELS);
    return true;
}

} // namespace

Mixer::~Mixer() {
    close();
}

void Mixer::openInBackground() {
    if (!platform_traits::kAudioOpensInBackground) {
        open();
        return;
    }
    std::lock_guard lock(mutex_);
    if (open_ || opening_) return;
    opening_ = true;
    opener_ = std::thread([this] {
        const bool ok = openDevice();
        std::lock_guard lock(mutex_);
        open_ = ok;
        opening_ = false;
        for (const std::string& path : loadsOnOpen_)
            if (open_) chunkFor(path);
        loadsOnOpen_.clear();
    });
}

void Mixer::finishOpening() {
    if (opener_.joinable()) opener_.join();
}

bool Mixer::open() {
    finishOpening();
    std::lock_guard lock(mutex_);
    if (!open_) open_ = openDevice();
    return open_;
}

void Mixer::close() {
    finishOpening();
    std::lock_guard lock(mutex_);
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

bool Mixer::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

Mix_Chunk* Mixer::chunkFor(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c && reported_.insert(path).second)
        std::fprintf(stderr, "stage: cannot load sound \"%s\": %s\n", path.c_str(), Mix_GetError());
    chunks_[path] = c;
    return c;
}

bool Mixer::load(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (opening_) {
        loadsOnOpen_.push_back(path);
        return true;
    }
    return open_ && chunkFor(path);
}

int Mixer::play(const std::string& path, bool loop) {
    std::lock_guard lock(mutex_);
    if (!open_) return -1;
    Mix_Chunk* chunk = chunkFor(path);
    return chunk ? Mix_PlayChannel(-1, chunk, loop ? -1 : 0) : -1;
}

void Mixer::halt(int channel) {
    std::lock_guard lock(mutex_);
    if (open_) Mix_HaltChannel(channel);
}

void Mixer::setVolume(int channel, float volume) {
    std::lock_guard lock(mutex_);
    if (open_) Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void Mixer::setPan(int channel, float pan) {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    float p = std::clamp(pan, -1.f, 1.f);
    Mix_SetPanning(channel, uint8_t(std::lround(127 * (1 - p))),
                   uint8_t(std::lround(127 * (1 + p))));
}

void Mixer::pauseAll() {
    std::lock_guard lock(mutex_);
    if (open_) Mix_Pause(-1);
}

void Mixer::resumeAll() {
    std::lock_guard lock(mutex_);
    if (open_) Mix_Resume(-1);
}

} // namespace stage
