#include "stage/Texture2D.h"

#include "stage/Image.h"
#include "stage/backend/Renderer.h"
#include "stage/backend/TextureImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace stage {

Texture2D::Impl::~Impl() {
    // A texture of an older renderer died with it.
    if (texture && generation == Renderer::generation()) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
}

void Texture2D::Impl::setSurface(SDL_Surface* s) {
    if (surface) SDL_FreeSurface(surface);
    surface = s;
    opaque = true;
    for (int y = 0; s && opaque && y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
}

SDL_Texture* Texture2D::Impl::textureFor(SDL_Renderer* renderer, float frameScale) {
    float want = frameResolution || frameScale >= 1 ? 1 : frameScale;
    if (texture && generation == Renderer::generation() && want == textureScale) return texture;
    if (texture && generation == Renderer::generation()) SDL_DestroyTexture(texture);
    texture = nullptr;
    generation = Renderer::generation();
    textureScale = want;
    if (!surface) return nullptr;
    int w = std::max(1, int(std::lround(surface->w * want)));
    int h = std::max(1, int(std::lround(surface->h * want)));
    if (w == surface->w && h == surface->h) {
        texture = SDL_CreateTextureFromSurface(renderer, surface);
    } else if (SDL_Surface* small = shrinkSurface(surface, w, h)) {
        texture = SDL_CreateTextureFromSurface(renderer, small);
        SDL_FreeSurface(small);
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

Texture2D::Texture2D() : impl_(std::make_unique<Impl>()) {}

Texture2D::~Texture2D() = default;

RefPtr<Texture2D> Texture2D::createWithImage(const Image& image, const std::string& key) {
    if (image.isEmpty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.getWidth(), image.getHeight(), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const uint8_t* src = image.getData().data();
    for (int y = 0; y < image.getHeight(); ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    src + size_t(y) * image.getWidth() * 4, size_t(image.getWidth()) * 4);
    auto t = makeRef<Texture2D>();
    t->impl_->setSurface(s);
    t->impl_->key = key;
    return t;
}

int Texture2D::getPixelsWide() const {
    return impl_->surface ? impl_->surface->w : 0;
}

int Texture2D::getPixelsHigh() const {
    return impl_->surface ? impl_->surface->h : 0;
}

Size Texture2D::getContentSize() const {
    return {float(getPixelsWide()), float(getPixelsHigh())};
}

const std::string& Texture2D::getKey() const {
    return impl_->key;
}

} // namespace stage
