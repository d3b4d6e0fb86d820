#include "stage/Layer.h"

#include "stage/Director.h"
#include "stage/Image.h"
#include "stage/backend/Renderer.h"
#include "stage/backend/TextureImpl.h"

#include <algorithm>
#include <cmath>

namespace stage {

RefPtr<Layer> Layer::create() {
    auto l = makeRef<Layer>();
    return l->init() ? l : nullptr;
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    auto l = makeRef<LayerColor>();
    return l->initWithColor(color) ? l : nullptr;
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto l = makeRef<LayerColor>();
    return l->initWithColor(color, width, height) ? l : nullptr;
}

bool LayerColor::initWithColor(Color4B color) {
    Size s = Director::getInstance()->getVisibleSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    setContentSize({width, height});
    fill_ = color;
    return true;
}

void LayerColor::setFillColor(Color4B c) {
    fill_ = c;
    Director::getInstance()->setNeedsRedraw();
}

void LayerColor::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    Color4B c = fill_;
    c.a = static_cast<uint8_t>(unsigned(c.a) * opacity / 255);
    Size s = getContentSize();
    const Rect box(0, 0, s.width, s.height);
    const Rect area = renderer.coverBars(box, world);
    renderer.fillRect(area, world, c, area != box);
}

RefPtr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Vec2 direction) {
    auto l = makeRef<LayerGradient>();
    return l->initWithColors(start, end, direction) ? l : nullptr;
}

bool LayerGradient::initWithColors(Color4B start, Color4B end, Vec2 direction) {
    setContentSize(Director::getInstance()->getVisibleSize());
    start_ = start;
    end_ = end;
    direction_ = direction.length() > 0 ? direction : Vec2(0, -1);
    return true;
}

namespace {

uint8_t mixChannel(uint8_t x, uint8_t y, float t) {
    return static_cast<uint8_t>(std::lround(x + (float(y) - float(x)) * t));
}

// The samples of a gradient picture along each side. The GPU's linear filtering between samples
// of a linear gradient gives the gradient itself, so a small picture stretched over the frame
// draws what one of its size would (within a level in the half sample at the edges), without
// computing millions of pixels at each new screen (a third of a second in a browser).
constexpr int kGradientSamples = 128;

} // namespace

RefPtr<Texture2D> LayerGradient::makePicture(int width, int height) const {
    const int columns = std::min(width, kGradientSamples);
    const int rows = std::min(height, kGradientSamples);
    Image img(columns, rows);
    float len = direction_.length();
    Vec2 d{direction_.x / len, direction_.y / len};
    // Progress along the direction: 0 at the farthest corner behind, 1 at the farthest ahead.
    float reach = (std::abs(d.x) * width + std::abs(d.y) * height) / 2;
    // Each sample is the gradient at its centre's place in the frame's pixels.
    const float across = float(width) / float(columns);
    const float down = float(height) / float(rows);
    for (int y = 0; y < rows; ++y) {
        float py = float(height) / 2 - (y + 0.5f) * down; // picture rows run top down
        for (int x = 0; x < columns; ++x) {
            float px = (x + 0.5f) * across - float(width) / 2;
            float t =
                reach > 0 ? std::clamp((px * d.x + py * d.y) / (2 * reach) + 0.5f, 0.f, 1.f) : 0;
            img.setPixel(x, y,
                         {mixChannel(start_.r, end_.r, t), mixChannel(start_.g, end_.g, t),
                          mixChannel(start_.b, end_.b, t), mixChannel(start_.a, end_.a, t)});
        }
    }
    auto t = Texture2D::createWithImage(std::move(img), "gradient");
    if (t) t->impl().frameResolution = true;
    return t;
}

void LayerGradient::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    Size s = getContentSize();
    const Rect box(0, 0, s.width, s.height);
    // Beside a centred visible area the gradient runs on over the bars.
    const Rect area = renderer.coverBars(box, world);
    float scale = renderer.getFrameScale();
    int w = std::max(1, int(std::lround(area.size.width * std::abs(world.sx) * scale)));
    int h = std::max(1, int(std::lround(area.size.height * std::abs(world.sy) * scale)));
    // Drawn once into a picture for the frame's size: per-pixel gradients are slow in software.
    if (!picture_ || pictureWidth_ != w || pictureHeight_ != h || picture_->impl().lost()) {
        picture_ = makePicture(w, h);
        pictureWidth_ = w;
        pictureHeight_ = h;
    }
    if (picture_)
        renderer.drawTexture(*picture_, area, world, Color4B(255, 255, 255, opacity), area != box);
}

} // namespace stage
