#pragma once
#include "stage/Node.h"
#include "stage/Texture2D.h"

namespace stage {

// A full-screen container: content size = visible size, bottom-left corner at its position,
// scaled around its anchor. Main thread only.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    Layer();
    bool init() override;
};

// A layer filled with one colour; the colour's alpha multiplies the layer's opacity.
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    bool initWithColor(Color4B color);
    bool initWithColor(Color4B color, float width, float height);
    void setFillColor(Color4B c);
    Color4B getFillColor() const { return fill_; }
    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    Color4B fill_ = Color4B::BLACK;
};

// A layer filled with a linear gradient running along `direction` from `start` to `end`:
// (0, -1) goes from top to bottom, (-1, -1) from the top right to the bottom left.
class LayerGradient : public Layer {
public:
    static RefPtr<LayerGradient> create(Color4B start, Color4B end, Vec2 direction = {0, -1});
    bool initWithColors(Color4B start, Color4B end, Vec2 direction);
    Color4B getStartColor() const { return start_; }
    Color4B getEndColor() const { return end_; }
    Vec2 getDirection() const { return direction_; }
    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    RefPtr<Texture2D> makePicture(int width, int height) const;

    Color4B start_, end_;
    Vec2 direction_{0, -1};
    RefPtr<Texture2D> picture_;
    // The frame's size in pixels the picture was made for.
    int pictureWidth_ = 0, pictureHeight_ = 0;
};

} // namespace stage
