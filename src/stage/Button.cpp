#include "stage/Button.h"

#include "stage/Director.h"
#include "stage/Sprite.h"
#include "stage/TextureCache.h"
#include "stage/backend/Renderer.h"

namespace stage {
namespace {
constexpr const char* DEFAULT_TITLE_FONT = "fonts/arial.ttf";
constexpr float DEFAULT_TITLE_SIZE = 40;

RefPtr<Texture2D> load(const std::string& file) {
    return file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
}
} // namespace

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled) {
    auto b = makeRef<Button>();
    b->initWithImages(normal, pressed, disabled);
    return b;
}

Button::Button() {
    setTouchEnabled(true);
    setFocusable(true);
}

Button::~Button() = default;

bool Button::initWithImages(const std::string& normal, const std::string& pressed,
                            const std::string& disabled) {
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
    normalFile_ = file;
    normal_ = load(file);
    Size s = normal_        ? normal_->getContentSize()
             : file.empty() ? Size()
                            : Size(Sprite::PLACEHOLDER_SIZE, Sprite::PLACEHOLDER_SIZE);
    setContentSize(s);
    if (title_) title_->setPosition(s.width / 2, s.height / 2);
    Director::getInstance()->setNeedsRedraw();
}

void Button::loadTexturePressed(const std::string& file) {
    pressedFile_ = file;
    pressed_ = load(file);
    Director::getInstance()->setNeedsRedraw();
}

void Button::loadTextureDisabled(const std::string& file) {
    disabledFile_ = file;
    disabled_ = load(file);
    Director::getInstance()->setNeedsRedraw();
}

Label& Button::titleLabel() {
    if (!title_) {
        title_ = Label::createWithTTF("", DEFAULT_TITLE_FONT, DEFAULT_TITLE_SIZE, {},
                                      TextHAlignment::CENTER, TextVAlignment::CENTER);
        Size s = getContentSize();
        title_->setPosition(s.width / 2, s.height / 2);
    }
    return *title_;
}

Label* Button::getTitleLabel() {
    return &titleLabel();
}

void Button::setTitleText(const std::string& text) {
    titleLabel().setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

TextHeights Button::getTextHeights() const {
    if (!title_ || !title_->isVisible()) return {};
    return title_->textHeights(getNodeToWorldTransform() * title_->getNodeToParentTransform());
}

void Button::setTitleFontName(const std::string& fontFile) {
    titleLabel().setFontFile(fontFile);
}

void Button::setTitleFontSize(float size) {
    titleLabel().setFontSize(size);
}

void Button::setTitleColor(Color3B c) {
    titleLabel().setTextColor(Color4B(c));
}

void Button::setTitleAlignment(TextHAlignment h) {
    titleLabel().setAlignment(h);
}

void Button::setEnabled(bool on) {
    Widget::setEnabled(on);
}

void Button::onEnter() {
    Widget::onEnter();
    if (title_) title_->onEnter();
}

void Button::onExit() {
    if (title_) title_->onExit();
    Widget::onExit();
}

void Button::onHighlightChanged() {
    Director::getInstance()->setNeedsRedraw();
}

Transform Button::getDrawAdjustment() const {
    if (!zoomOnPress_ || !isHighlighted()) return {};
    Size s = getContentSize();
    float z = 1 + zoomScale_;
    float cx = s.width / 2, cy = s.height / 2;
    return {z, z, cx - z * cx, cy - z * cy};
}

void Button::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    Texture2D* t = normal_.get();
    if (!isEnabled() && disabled_)
        t = disabled_.get();
    else if (isHighlighted() && pressed_)
        t = pressed_.get();
    Size s = getContentSize();
    Rect box(0, 0, s.width, s.height);
    if (t)
        renderer.drawTexture(*t, box, world, Color4B(color_, opacity));
    else if (!normalFile_.empty())
        renderer.fillRect(box, world, Color4B(Color3B::MAGENTA, opacity));
    if (title_ && !title_->getString().empty() && title_->isVisible()) {
        uint8_t o = static_cast<uint8_t>(unsigned(opacity) * title_->getOpacity() / 255);
        title_->draw(renderer, world * title_->getNodeToParentTransform(), o);
    }
}

} // namespace stage
