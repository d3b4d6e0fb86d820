#include "stage/Label.h"

#include "stage/Director.h"
#include "stage/backend/LabelLayout.h"
#include "stage/backend/Renderer.h"
#include "stage/backend/TextureImpl.h"

#include <algorithm>
#include <cmath>

namespace stage {

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                   float fontSize, Size dimensions, TextHAlignment hAlign,
                                   TextVAlignment vAlign) {
    auto l = makeRef<Label>();
    l->text_ = text;
    l->fontFile_ = fontFile;
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->hAlign_ = hAlign;
    l->vAlign_ = vAlign;
    l->relayout();
    return l;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // A new text (a clock's next second) changes the frame only where the label was and is.
    Director::getInstance()->redrawWithin(drawnArea(), [this] {
        relayout();
        return drawnArea();
    });
}

Rect Label::drawnArea() const {
    // As drawing places it: each node's transform and draw adjustment, up to the root.
    Transform world;
    for (const Node* n = this; n; n = n->getParent())
        world = n->getNodeToParentTransform() * n->getDrawAdjustment() * world;
    const Size s = getContentSize();
    const float w = std::max(s.width, fontSize_), h = std::max(s.height, fontSize_);
    const float room =
        fontSize_ / 3 + std::max(std::abs(shadowOffset_.width), std::abs(shadowOffset_.height));
    return world.apply(Rect(-room, -room, w + 2 * room, h + 2 * room));
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile == fontFile_) return;
    fontFile_ = fontFile;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void Label::setTextColor(Color4B c) {
    if (c == textColor_) return;
    textColor_ = c;
    pictureStale_ = true;
    Director::getInstance()->setNeedsRedraw();
}

void Label::setAlignment(TextHAlignment h) {
    setAlignment(h, vAlign_);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    relayout();
}

void Label::setDimensions(float width, float height) {
    Size d(std::max(0.f, width), std::max(0.f, height));
    if (d == dimensions_) return;
    dimensions_ = d;
    relayout();
}

void Label::setLineSpacingFactor(float factor) {
    if (factor == lineFactor_ || factor <= 0) return;
    lineFactor_ = factor;
    relayout();
}

void Label::enableShadow(Color4B color, Size offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    pictureStale_ = true;
    Director::getInstance()->setNeedsRedraw();
}

void Label::disableShadow() {
    if (!shadow_) return;
    shadow_ = false;
    pictureStale_ = true;
    Director::getInstance()->setNeedsRedraw();
}

void Label::enableBold() {
    if (bold_) return;
    bold_ = true;
    relayout();
}

TextHeights Label::getTextHeights() const {
    return textHeights(getNodeToWorldTransform());
}

TextHeights Label::textHeights(const Transform& world) const {
    if (text_.empty()) return {};
    return {fontSize_, fontSize_ * std::abs(world.sy)};
}

void Label::relayout() {
    LabelStyle style{fontFile_, fontSize_, bold_, lineFactor_, dimensions_.width};
    LabelLayout layout = layoutLabel(text_, style);
    placeholder_ = !layout.fontFound;
    Size s = layout.size;
    if (dimensions_.width > 0) s.width = dimensions_.width;
    if (dimensions_.height > 0) s.height = dimensions_.height;
    setContentSize(s);
    pictureStale_ = true;
    picture_.reset();
    Director::getInstance()->setNeedsRedraw();
}

void Label::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    Size s = getContentSize();
    if (placeholder_) {
        Rect box(0, 0, std::max(s.width, fontSize_), std::max(s.height, fontSize_));
        renderer.fillRect(box, world, Color4B(255, 0, 255, uint8_t(opacity * 90 / 255)));
        renderer.strokeRect(box, world, 3, Color4B(255, 0, 255, opacity));
        return;
    }
    if (text_.empty()) return;
    float scale = renderer.getFrameScale();
    if (pictureStale_ || scale != renderedScale_ || (picture_ && picture_->impl().lost())) {
        LabelStyle style{fontFile_, fontSize_, bold_, lineFactor_, dimensions_.width};
        LabelPictureStyle look{textColor_, hAlign_, vAlign_, shadow_, shadowColor_, shadowOffset_};
        LabelPicture pic = renderLabel(text_, style, look, s, scale);
        picture_ = pic.texture;
        pictureRect_ = pic.local;
        pictureStale_ = false;
        renderedScale_ = scale;
        ++renderCount_;
    }
    if (picture_) renderer.drawTexture(*picture_, pictureRect_, world, Color4B(color_, opacity));
}

} // namespace stage
