#include "stage/AudioEngine.h"

#include "stage/FileUtils.h"
#include "stage/Immortal.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace stage {

struct AudioEngine::Impl {
    bool open = false;
    bool paused = false;
    float volume = 1;
    unsigned nextId = 1;
    std::map<std::string, Mix_Chunk*> chunks; // by resolved path
    std::map<unsigned, int> channels;         // effect id -> mixer channel
    std::map<int, float> gains;               // channel -> gain of its effect
    std::set<std::string> reported;
    std::vector<std::string> played;

    Mix_Chunk* chunkFor(const std::string& path) {
        if (auto it = chunks.find(path); it != chunks.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c && reported.insert(path).second)
            std::fprintf(stderr, "stage: cannot load sound \"%s\": %s\n", path.c_str(),
                         Mix_GetError());
        chunks[path] = c;
        return c;
    }

    void applyVolume(int channel, float gain) {
        Mix_Volume(channel, int(std::lround(std::clamp(gain * volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    }
};

AudioEngine* AudioEngine::getInstance() {
    static Immortal<AudioEngine> engine;
    return &engine.get();
}

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {}

AudioEngine::~AudioEngine() = default;

bool AudioEngine::openDevice() {
    if (impl_->open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(16);
    impl_->open = true;
    return true;
}

void AudioEngine::closeDevice() {
    if (!impl_->open) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : impl_->chunks)
        if (chunk) Mix_FreeChunk(chunk);
    impl_->chunks.clear();
    impl_->channels.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->open = false;
}

bool AudioEngine::isMuted() const {
    return !impl_->open;
}

void AudioEngine::preloadEffect(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        if (impl_->reported.insert(file).second)
            std::fprintf(stderr, "stage: sound not found: \"%s\"\n", file.c_str());
        return;
    }
    if (impl_->open) impl_->chunkFor(path);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                                 float gain) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        if (impl_->reported.insert(file).second)
            std::fprintf(stderr, "stage: sound not found: \"%s\"\n", file.c_str());
        return 0;
    }
    impl_->played.push_back(file);
    unsigned id = impl_->nextId++;
    if (!impl_->open || impl_->paused) return id;
    Mix_Chunk* chunk = impl_->chunkFor(path);
    if (!chunk) return id;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return id;
    // A channel plays one effect at a time; ids of effects it played before are finished.
    std::erase_if(impl_->channels, [channel](auto& entry) { return entry.second == channel; });
    impl_->channels[id] = channel;
    impl_->gains[channel] = gain;
    impl_->applyVolume(channel, gain);
    float p = std::clamp(pan, -1.f, 1.f);
    Mix_SetPanning(channel, uint8_t(std::lround(127 * (1 - p))),
                   uint8_t(std::lround(127 * (1 + p))));
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    auto it = impl_->channels.find(id);
    if (it == impl_->channels.end()) return;
    if (impl_->open) Mix_HaltChannel(it->second);
    impl_->channels.erase(it);
}

void AudioEngine::stopAllEffects() {
    if (impl_->open) Mix_HaltChannel(-1);
    impl_->channels.clear();
}

void AudioEngine::setEffectsVolume(float volume) {
    impl_->volume = std::clamp(volume, 0.f, 1.f);
    if (!impl_->open) return;
    for (auto& [channel, gain] : impl_->gains)
        impl_->applyVolume(channel, gain);
}

float AudioEngine::getEffectsVolume() const {
    return impl_->volume;
}

void AudioEngine::pauseAll() {
    impl_->paused = true;
    if (impl_->open) Mix_Pause(-1);
}

void AudioEngine::resumeAll() {
    impl_->paused = false;
    if (impl_->open) Mix_Resume(-1);
}

bool AudioEngine::isPaused() const {
    return impl_->paused;
}

void AudioEngine::end() {
    closeDevice();
}

const std::vector<std::string>& AudioEngine::getPlayedEffects() const {
    return impl_->played;
}

void AudioEngine::clearPlayedEffects() {
    impl_->played.clear();
}

} // namespace stage
