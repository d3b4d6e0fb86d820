#pragma once

namespace stage {

// While alive, alsa-lib's own error lines are not printed. SDL's audio probe on a machine without
// a sound card makes alsa-lib print several "cannot find card" lines that read as fatal, while
// the game goes on without sound as it should. Where there is no alsa-lib it does nothing.
class AlsaQuiet {
public:
    AlsaQuiet();
    ~AlsaQuiet();
    AlsaQuiet(const AlsaQuiet&) = delete;
    AlsaQuiet& operator=(const AlsaQuiet&) = delete;

private:
    void* library_ = nullptr;
};

} // namespace stage
