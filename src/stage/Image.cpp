#include "stage/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>

namespace stage {

Image::Image(int width, int height, Color4B fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      rgba_(size_t(width_) * height_ * 4) {
    fillRect(0, 0, width_, height_, fill);
}

bool Image::loadFromFile(const std::string& path, std::string* error) {
    *this = Image();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    rgba_.resize(size_t(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y)
        std::memcpy(rgba_.data() + size_t(y) * width_ * 4,
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(width_) * 4);
    SDL_FreeSurface(rgba);
    return true;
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

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::TRANSPARENT;
    const uint8_t* p = rgba_.data() + (size_t(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = rgba_.data() + (size_t(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fillRect(int x, int y, int w, int h, Color4B c) {
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx)
            setPixel(xx, yy, c);
}

} // namespace stage
