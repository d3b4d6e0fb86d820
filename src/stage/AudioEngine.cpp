#include "stage/AudioEngine.h"

#include "stage/FileUtils.h"
#include "stage/Immortal.h"
#include "stage/backend/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace stage {

struct AudioEngine::Impl {
    Mixer mixer;
    bool paused = false;
    float volume = 1;
    unsigned nextId = 1;
    std::map<unsigned, int> channels; // effect id -> mixer channel
    std::map<int, float> gains;       // channel -> gain of its effect
    std::set<std::string> reported;
    std::vector<std::string> played;

    void applyVolume(int channel, float gain) { mixer.setVolume(channel, gain * volume); }
};

AudioEngine* AudioEngine::getInstance() {
    static Immortal<AudioEngine> engine;
    return &engine.get();
}

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {}

AudioEngine::~AudioEngine() = default;

bool AudioEngine::openDevice() {
    return impl_->mixer.open();
}

void AudioEngine::openDeviceInBackground() {
    impl_->mixer.openInBackground();
}

void AudioEngine::closeDevice() {
    if (!impl_->mixer.isOpen()) return;
    impl_->mixer.close();
    impl_->channels.clear();
}

bool AudioEngine::isMuted() const {
    return !impl_->mixer.isOpen();
}

void AudioEngine::preloadEffect(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        if (impl_->reported.insert(file).second)
            std::fprintf(stderr, "stage: sound not found: \"%s\"\n", file.c_str());
        return;
    }
    impl_->mixer.load(path);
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
    if (impl_->paused) return id;
    int channel = impl_->mixer.play(path, loop);
    if (channel < 0) return id;
    // A channel plays one effect at a time; ids of effects it played before are finished.
    std::erase_if(impl_->channels, [channel](auto& entry) { return entry.second == channel; });
    impl_->channels[id] = channel;
    impl_->gains[channel] = gain;
    impl_->applyVolume(channel, gain);
    impl_->mixer.setPan(channel, pan);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    auto it = impl_->channels.find(id);
    if (it == impl_->channels.end()) return;
    impl_->mixer.halt(it->second);
    impl_->channels.erase(it);
}

void AudioEngine::setEffectsVolume(float volume) {
    impl_->volume = std::clamp(volume, 0.f, 1.f);
    for (auto& [channel, gain] : impl_->gains)
        impl_->applyVolume(channel, gain);
}

float AudioEngine::getEffectsVolume() const {
    return impl_->volume;
}

void AudioEngine::pauseAll() {
    impl_->paused = true;
    impl_->mixer.pauseAll();
}

void AudioEngine::resumeAll() {
    impl_->paused = false;
    impl_->mixer.resumeAll();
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
