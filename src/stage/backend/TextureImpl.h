#pragma once
#include "stage/Texture2D.h"

#include <SDL.h>
#include <cstdint>
#include <string>

namespace stage {

// Pixels of a texture (kept, so the texture survives a change of renderer) and the SDL texture
// made from them for the current renderer.
struct Texture2D::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0;
    std::string key;

    ~Impl();
    SDL_Texture* textureFor(SDL_Renderer* renderer);
};

} // namespace stage
