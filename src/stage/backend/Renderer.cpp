#include "stage/backend/Renderer.h"

#include "stage/backend/TextureImpl.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace stage {
namespace {

std::atomic<uint64_t> rendererGeneration{1};

SDL_Renderer* sdl(void* p) {
    return static_cast<SDL_Renderer*>(p);
}

SDL_Color sdlColor(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

} // namespace

uint64_t Renderer::generation() {
    return rendererGeneration.load();
}

void Renderer::setTarget(void* sdlRenderer, int frameWidth, int frameHeight, float scale,
                         const Rect& visibleInFrame) {
    if (sdlRenderer != sdl_) ++rendererGeneration;
    sdl_ = sdlRenderer;
    frameW_ = frameWidth;
    frameH_ = frameHeight;
    scale_ = scale;
    view_ = visibleInFrame;
    bars_ = view_.size.width < float(frameW_) || view_.size.height < float(frameH_);
    clipToVisible(true);
}

void Renderer::clipToVisible(bool on) {
    if (!sdl_) return;
    SDL_Rect r{int(view_.origin.x), int(view_.origin.y), int(view_.size.width),
               int(view_.size.height)};
    const bool visibleOnly = on && bars_;
    if (!area_) {
        SDL_RenderSetClipRect(sdl(sdl_), visibleOnly ? &r : nullptr);
        return;
    }
    SDL_Rect a{int(area_->origin.x), int(area_->origin.y), int(area_->size.width),
               int(area_->size.height)};
    if (visibleOnly && !SDL_IntersectRect(&a, &r, &a)) a = {0, 0, 0, 0};
    SDL_RenderSetClipRect(sdl(sdl_), &a);
}

void Renderer::beginArea(const Rect& framePixels, Color4B c) {
    area_ = framePixels;
    clipToVisible(false);
    if (sdl_) {
        SDL_SetRenderDrawBlendMode(sdl(sdl_), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl(sdl_), c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl(sdl_), nullptr);
    }
    clipToVisible(true);
}

void Renderer::endArea() {
    area_.reset();
    clipToVisible(true);
}

Rect Renderer::coverBars(const Rect& local, const Transform& world) const {
    if (!bars_) return local;
    Rect w = world.apply(local);
    float visibleW = view_.size.width / scale_, visibleH = view_.size.height / scale_;
    // Within rounding of the scale, a little short of an edge still reaches it.
    constexpr float EDGE = 0.5f;
    if (w.getMinX() > EDGE || w.getMinY() > EDGE || w.getMaxX() < visibleW - EDGE ||
        w.getMaxY() < visibleH - EDGE)
        return local;
    // The frame's edges in design units, back in the node's space.
    Rect frame(-view_.origin.x / scale_, -(frameH_ - view_.origin.y - view_.size.height) / scale_,
               frameW_ / scale_, frameH_ / scale_);
    Rect grown(std::min(w.getMinX(), frame.getMinX()), std::min(w.getMinY(), frame.getMinY()), 0,
               0);
    grown.size = {std::max(w.getMaxX(), frame.getMaxX()) - grown.origin.x,
                  std::max(w.getMaxY(), frame.getMaxY()) - grown.origin.y};
    return world.inverse().apply(grown);
}

void Renderer::clear(Color4B c) {
    if (!sdl_) return;
    SDL_SetRenderDrawColor(sdl(sdl_), c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl(sdl_));
}

void Renderer::present() {
    if (sdl_) SDL_RenderPresent(sdl(sdl_));
}

namespace {

// World design rect -> SDL frame rect (y down), with flips for negative scales.
struct FrameRect {
    SDL_FRect rect;
    SDL_RendererFlip flip;
};

FrameRect toFrame(const Rect& local, const Transform& world, float scale, const Rect& view) {
    Vec2 a = world.apply(local.origin);
    Vec2 b = world.apply(Vec2(local.getMaxX(), local.getMaxY()));
    int flip = SDL_FLIP_NONE;
    if (b.x < a.x) flip |= SDL_FLIP_HORIZONTAL;
    if (b.y < a.y) flip |= SDL_FLIP_VERTICAL;
    float bottom = view.getMaxY();
    float x0 = view.origin.x + std::min(a.x, b.x) * scale;
    float x1 = view.origin.x + std::max(a.x, b.x) * scale;
    float y0 = bottom - std::max(a.y, b.y) * scale, y1 = bottom - std::min(a.y, b.y) * scale;
    return {{x0, y0, x1 - x0, y1 - y0}, static_cast<SDL_RendererFlip>(flip)};
}

} // namespace

void Renderer::drawTexture(Texture2D& texture, const Rect& local, const Transform& world,
                           Color4B tint, bool overBars) {
    if (!sdl_ || tint.a == 0) return;
    SDL_Texture* t = texture.impl().textureFor(sdl(sdl_), scale_);
    if (!t) return;
    FrameRect f = toFrame(local, world, scale_, view_);
    if (f.rect.w <= 0 || f.rect.h <= 0) return;
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    // An opaque picture at full opacity is a plain copy, much cheaper in software.
    bool copy = texture.impl().opaque && tint.a == 255;
    SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (overBars) clipToVisible(false);
    SDL_RenderCopyExF(sdl(sdl_), t, nullptr, &f.rect, 0, nullptr, f.flip);
    if (overBars) clipToVisible(true);
}

void Renderer::fillRect(const Rect& local, const Transform& world, Color4B color, bool overBars) {
    if (!sdl_ || color.a == 0) return;
    FrameRect f = toFrame(local, world, scale_, view_);
    SDL_SetRenderDrawBlendMode(sdl(sdl_),
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl(sdl_), color.r, color.g, color.b, color.a);
    if (overBars) clipToVisible(false);
    SDL_RenderFillRectF(sdl(sdl_), &f.rect);
    if (overBars) clipToVisible(true);
}

void Renderer::strokeRect(const Rect& local, const Transform& world, float lineWidth,
                          Color4B color) {
    if (!sdl_ || color.a == 0) return;
    FrameRect f = toFrame(local, world, scale_, view_);
    float w = std::max(1.f, lineWidth * scale_);
    SDL_FRect edges[4] = {{f.rect.x, f.rect.y, f.rect.w, w},
                          {f.rect.x, f.rect.y + f.rect.h - w, f.rect.w, w},
                          {f.rect.x, f.rect.y, w, f.rect.h},
                          {f.rect.x + f.rect.w - w, f.rect.y, w, f.rect.h}};
    SDL_SetRenderDrawBlendMode(sdl(sdl_), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl(sdl_), color.r, color.g, color.b, color.a);
    SDL_RenderFillRectsF(sdl(sdl_), edges, 4);
}

void Renderer::fillCircle(Vec2 centre, float radius, const Transform& world, Color4B color) {
    if (!sdl_ || color.a == 0 || radius <= 0) return;
    Vec2 c = world.apply(centre);
    float rx = radius * std::abs(world.sx) * scale_, ry = radius * std::abs(world.sy) * scale_;
    int segments = std::clamp(int(std::max(rx, ry) * 1.5f), 12, 128);
    std::vector<SDL_Vertex> v(segments + 1);
    std::vector<int> idx;
    idx.reserve(segments * 3);
    SDL_Color col = sdlColor(color);
    SDL_SetRenderDrawBlendMode(sdl(sdl_), SDL_BLENDMODE_BLEND); // geometry uses the draw mode
    v[0] = {{frameX(c.x), frameY(c.y)}, col, {0, 0}};
    for (int i = 0; i < segments; ++i) {
        float a = float(i) / segments * 2 * float(M_PI);
        v[i + 1] = {
            {v[0].position.x + rx * std::cos(a), v[0].position.y + ry * std::sin(a)}, col, {0, 0}};
        idx.insert(idx.end(), {0, i + 1, (i + 1) % segments + 1});
    }
    SDL_RenderGeometry(sdl(sdl_), nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void Renderer::fillTriangles(const std::vector<Vec2>& points, const Transform& world,
                             Color4B color) {
    if (!sdl_ || color.a == 0 || points.size() < 3) return;
    const SDL_Color col = sdlColor(color);
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (const Vec2& p : points) {
        const Vec2 f = world.apply(p);
        v.push_back({{frameX(f.x), frameY(f.y)}, col, {0, 0}});
    }
    SDL_SetRenderDrawBlendMode(sdl(sdl_), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl(sdl_), nullptr, v.data(), int(v.size() / 3 * 3), nullptr, 0);
}

} // namespace stage
