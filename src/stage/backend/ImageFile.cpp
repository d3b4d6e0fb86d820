#include "stage/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace stage {
namespace {

// The file in one read, then decoded from memory: the decoder's own reads are small, and in a
// browser each read off the main thread is a round trip to it.
SDL_Surface* loadWhole(const std::string& path, std::string* error) {
    size_t size = 0;
    void* bytes = SDL_LoadFile(path.c_str(), &size);
    if (!bytes) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes, int(size)), 1);
    SDL_free(bytes);
    if (!loaded && error) *error = IMG_GetError();
    return loaded;
}

SDL_Surface* loadBytes(const std::vector<uint8_t>& bytes, std::string* error) {
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!loaded && error) *error = bytes.empty() ? "cannot read the file" : IMG_GetError();
    return loaded;
}

// The decoded surface (freed here) as RGBA rows, shrunk to scale when that is smaller.
bool takeSurface(SDL_Surface* loaded, Image& out, std::string* error, float scale, int* fileWidth,
                 int* fileHeight) {
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const int w = rgba->w, h = rgba->h;
    if (fileWidth) *fileWidth = w;
    if (fileHeight) *fileHeight = h;
    const int smallW = std::max(1, int(std::lround(w * scale)));
    const int smallH = std::max(1, int(std::lround(h * scale)));
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    if (smallW < w && smallH < h) {
        out = Image::shrink(pixels, w, h, rgba->pitch, smallW, smallH);
    } else {
        out = Image(w, h);
        std::vector<uint8_t>& rows = out.getData();
        for (int y = 0; y < h; ++y)
            std::memcpy(rows.data() + size_t(y) * w * 4, pixels + y * rgba->pitch, size_t(w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

bool Image::loadFromFile(const std::string& path, std::string* error) {
    return loadFromFile(path, error, 1, nullptr, nullptr);
}

bool Image::loadFromFile(const std::string& path, std::string* error, float scale, int* fileWidth,
                         int* fileHeight) {
    *this = Image();
    SDL_Surface* loaded = loadWhole(path, error);
    return loaded && takeSurface(loaded, *this, error, scale, fileWidth, fileHeight);
}

bool Image::loadFromMemory(const std::vector<uint8_t>& bytes, std::string* error, float scale,
                           int* fileWidth, int* fileHeight) {
    *this = Image();
    SDL_Surface* loaded = loadBytes(bytes, error);
    return loaded && takeSurface(loaded, *this, error, scale, fileWidth, fileHeight);
}

bool Image::saveToPng(const std::string& path, std::string* error) const {
    if (isEmpty()) {
        if (error) *error = "empty image";
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

} // namespace stage
