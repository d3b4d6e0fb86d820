#pragma once
#include "stage/Transform.h"
#include "stage/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace stage {

class Texture2D;
class Image;

// Draws in design units onto the current backend target: the window's renderer or the headless
// surface. Nodes call it from draw(); only the backend files see SDL. Main thread only.
class Renderer {
public:
    // Frame pixels per design unit, for code that renders pictures (labels) at frame size.
    float getFrameScale() const { return scale_; }

    // Drawing stays inside the visible area, except where `overBars` lets a full-screen fill
    // reach into the bars beside it.
    // The texture stretched over `local` (in the node's space).
    void drawTexture(Texture2D& texture, const Rect& local, const Transform& world, Color4B tint,
                     bool overBars = false);
    void fillRect(const Rect& local, const Transform& world, Color4B color, bool overBars = false);
    // `local` grown to the frame's edges when it covers the whole visible area; else `local`.
    Rect coverBars(const Rect& local, const Transform& world) const;
    void strokeRect(const Rect& local, const Transform& world, float lineWidth, Color4B color);
    void fillCircle(Vec2 centre, float radius, const Transform& world, Color4B color);
    // Every three points one filled triangle, in one draw call.
    void fillTriangles(const std::vector<Vec2>& points, const Transform& world, Color4B color);

    // Backend side: the whole frame in one colour, and showing the finished frame.
    void clear(Color4B color);
    // From now on everything is drawn within this part of the frame (frame pixels) alone, which
    // is first filled with color; nullopt: the whole frame again.
    void beginArea(const Rect& framePixels, Color4B color);
    void endArea();
    void present();
    void setTarget(void* sdlRenderer, int frameWidth, int frameHeight, float scale,
                   const Rect& visibleInFrame);
    void* getSdlRenderer() const { return sdl_; }
    // Bumped whenever a new SDL renderer is set, so textures know to rebuild theirs.
    static uint64_t generation();

private:
    // Design units (origin bottom left) -> frame pixels (origin top left).
    float frameX(float x) const { return view_.origin.x + x * scale_; }
    float frameY(float y) const { return view_.origin.y + view_.size.height - y * scale_; }
    void clipToVisible(bool on);

    void* sdl_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
    float scale_ = 1;
    Rect view_;
    bool bars_ = false;
    std::optional<Rect> area_;
};

} // namespace stage
