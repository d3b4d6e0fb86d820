#include "stage/Texture2D.h"

#include "stage/Image.h"
#include "stage/backend/Renderer.h"
#include "stage/backend/TextureImpl.h"

#include <cstring>

namespace stage {

Texture2D::Impl::~Impl() {
    // A texture of an older renderer died with it.
    if (texture && generation == Renderer::generation()) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
}

SDL_Texture* Texture2D::Impl::textureFor(SDL_Renderer* renderer) {
    if (texture && generation == Renderer::generation()) return texture;
    texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    generation = Renderer::generation();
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
    t->impl_->surface = s;
    t->impl_->key = key;
    return t;
}

int Texture2D::getPixelsWide() const { return impl_->surface ? impl_->surface->w : 0; }

int Texture2D::getPixelsHigh() const { return impl_->surface ? impl_->surface->h : 0; }

Size Texture2D::getContentSize() const {
    return {float(getPixelsWide()), float(getPixelsHigh())};
}

const std::string& Texture2D::getKey() const { return impl_->key; }

} // namespace stage
