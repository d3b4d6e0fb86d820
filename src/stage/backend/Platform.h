#pragma once

// What differs between the backend's platforms, decided here once rather than in each file.
namespace stage::platform_traits {
#ifdef __EMSCRIPTEN__
// A page's audio context belongs to its main thread, and making one takes no time.
constexpr bool kAudioOpensInBackground = false;
#else
// Finding out that a desktop has no sound card can take longer than the rest of a start.
constexpr bool kAudioOpensInBackground = true;
#endif
} // namespace stage::platform_traits
