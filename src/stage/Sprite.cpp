#include "stage/Sprite.h"

#include "stage/Director.h"
#include "stage/TextureCache.h"
#include "stage/backend/Renderer.h"

namespace stage {

RefPtr<Sprite> Sprite::create() {
    return makeRef<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    auto s = makeRef<Sprite>();
    s->initWithFile(file);
    return s;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

bool Sprite::initWithFile(const std::string& file) {
    setTexture(file);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    setTexture(t);
    file_ = file;
    placeholder_ = t == nullptr;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    file_ = texture ? texture->getKey() : std::string();
    placeholder_ = texture == nullptr;
    setContentSize(texture ? texture->getContentSize() : Size(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE));
    Director::getInstance()->setNeedsRedraw();
}

void Sprite::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    Size s = getContentSize();
    Rect box(0, 0, s.width, s.height);
    if (texture_)
        renderer.drawTexture(*texture_, box, world, Color4B(color_, opacity));
    else if (placeholder_)
        renderer.fillRect(box, world, Color4B(Color3B::MAGENTA, opacity));
}

} // namespace stage
