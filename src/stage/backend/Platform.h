#pragma once

// What differs between the backend's platforms, decided here once rather than in each file.
namespace stage::platform_traits {
#ifdef __EMSCRIPTEN__
// A page's audio context belongs to its main thread, and making one takes no time.
constexpr bool kAudioOpensInBackground = false;
// The page's files live in the main thread's memory, and each read from another thread is a round
// trip to it: the texture loaders are handed the bytes instead.
constexpr bool kImagesReadOnMainThread = true;
#else
// Finding out that a desktop has no sound card can take longer than the rest of a start.
constexpr bool kAudioOpensInBackground = true;
// A disk may be slow: the loaders read their files themselves.
constexpr bool kImagesReadOnMainThread = false;
#endif
} // namespace stage::platform_traits
