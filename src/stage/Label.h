#pragma once
#include "stage/Node.h"
#include "stage/Texture2D.h"

#include <string>

namespace stage {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text from a TTF font, in design units: font size, colour, alignment, wrap width (dimensions),
// line spacing, shadow, bold. The content size is measured when the text or style changes; the
// picture is rendered again only then. A missing font gives one stderr line naming the file and
// a placeholder box of about the text's size. Anchored at its centre by default.
class Label : public Node {
public:
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                       float fontSize, Size dimensions = {},
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    Label();
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return textColor_; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Width 0 means no wrapping; height 0 means as high as the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    // Line height as a multiple of the font's own (1 by default).
    void setLineSpacingFactor(float factor);
    float getLineSpacingFactor() const { return lineFactor_; }
    void enableShadow(Color4B color = {0, 0, 0, 255}, Size offset = {2, -2});
    void disableShadow();
    bool isShadowEnabled() const { return shadow_; }
    void enableBold();
    bool isBold() const { return bold_; }
    // True when the font could not be opened and a placeholder box is shown.
    bool isPlaceholder() const { return placeholder_; }
    // How many times the text picture was rendered (for tests of the cache).
    int getRenderCount() const { return renderCount_; }

    std::string getDisplayText() const override { return text_; }
    TextHeights getTextHeights() const override;
    // The same for this label drawn under `world` (a holder that draws it itself).
    TextHeights textHeights(const Transform& world) const;
    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    void relayout();
    // Where the label's pixels fall in the world, with room for glyphs past its box.
    Rect drawnArea() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Color4B textColor_ = Color4B::WHITE;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Size dimensions_;
    float lineFactor_ = 1;
    bool shadow_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_{2, -2};
    bool bold_ = false;
    bool placeholder_ = false;
    bool pictureStale_ = true;
    float renderedScale_ = 0;
    int renderCount_ = 0;
    RefPtr<Texture2D> picture_;
    Rect pictureRect_;
};

} // namespace stage
