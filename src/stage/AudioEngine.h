#pragma once
#include <memory>
#include <string>
#include <vector>

namespace stage {

template <class T> class Immortal;

// Sound effects over SDL2_mixer. Muted and harmless when no audio device was opened (headless
// or no sound card): calls still succeed and are recorded for tests. Main thread only.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Opens the audio device; false (and muted) when there is none.
    bool openDevice();
    // The same without waiting: muted until the device is open; effects preloaded meanwhile are
    // loaded then.
    void openDeviceInBackground();
    void closeDevice();
    bool isMuted() const;

    void preloadEffect(const std::string& file);
    // Starts an effect: pan -1 (left) to 1 (right), gain 0 to 1; pitch is accepted but only 1 is
    // played as is. Returns an id > 0, or 0 when the file cannot be found.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopEffect(unsigned id);
    // 0 to 1, applied to every effect.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;
    void pauseAll();
    void resumeAll();
    bool isPaused() const;
    void pauseBackgroundMusic() {}
    void resumeBackgroundMusic() {}
    // Frees every loaded effect and closes the device.
    void end();

    // Effects asked for by playEffect, oldest first (also when muted).
    const std::vector<std::string>& getPlayedEffects() const;
    void clearPlayedEffects();

private:
    friend class Immortal<AudioEngine>;
    AudioEngine();
    ~AudioEngine();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace stage
