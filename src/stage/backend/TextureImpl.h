#pragma once
#include "stage/Texture2D.h"

#include <SDL.h>
#include <cstdint>
#include <string>

namespace stage {

// Pixels of a texture (kept, so the texture survives a change of renderer) and the SDL texture
// made from them for the current renderer. Design-size pictures are first shrunk to the frame
// scale, so the usual unscaled sprite is a plain copy; frame-size pictures (label text) are not.
struct Texture2D::Impl {
    SDL_Surface* surface = nullptr; // RGBA32
    bool frameResolution = false;
    bool opaque = false;
    SDL_Texture* texture = nullptr;
    float textureScale = 0;
    uint64_t generation = 0;
    std::string key;

    ~Impl();
    // Takes over `s`, which must be RGBA32.
    void setSurface(SDL_Surface* s);
    SDL_Texture* textureFor(SDL_Renderer* renderer, float frameScale);
};

// An area-averaged copy of an RGBA32 surface at the given size (alpha weighted, so transparent
// edges do not darken).
SDL_Surface* shrinkSurface(SDL_Surface* src, int width, int height);

} // namespace stage
