#include "stage/Layer.h"

#include "stage/Director.h"
#include "stage/backend/Renderer.h"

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
    renderer.fillRect(Rect(0, 0, s.width, s.height), world, c);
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

Color4B mix(Color4B a, Color4B b, float t, uint8_t opacity) {
    auto m = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (float(y) - float(x)) * t));
    };
    Color4B c{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
    c.a = static_cast<uint8_t>(unsigned(c.a) * opacity / 255);
    return c;
}

} // namespace

void LayerGradient::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    Size s = getContentSize();
    float len = direction_.length();
    Vec2 d{direction_.x / len, direction_.y / len};
    Vec2 corners[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
    // Progress along the direction, 0 at the farthest corner behind, 1 at the farthest ahead.
    float proj[4], lo = 0, hi = 0;
    for (int i = 0; i < 4; ++i) {
        proj[i] = (corners[i].x - s.width / 2) * d.x + (corners[i].y - s.height / 2) * d.y;
        lo = std::min(lo, proj[i]);
        hi = std::max(hi, proj[i]);
    }
    Color4B colors[4];
    for (int i = 0; i < 4; ++i)
        colors[i] = mix(start_, end_, hi > lo ? (proj[i] - lo) / (hi - lo) : 0, opacity);
    renderer.fillGradient(Rect(0, 0, s.width, s.height), world, colors);
}

} // namespace stage
