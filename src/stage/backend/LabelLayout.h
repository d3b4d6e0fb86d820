#pragma once
#include "stage/Label.h"
#include "stage/Texture2D.h"
#include "stage/Types.h"

#include <string>
#include <vector>

namespace stage {

// Measuring and rendering of label text. Sizes are design units unless named pixels.
struct LabelStyle {
    std::string fontFile;
    float fontSize;
    bool bold;
    float lineFactor;
    float wrapWidth; // 0: no wrapping
};

struct LabelLayout {
    bool fontFound = false;
    Size size;
    std::vector<std::string> lines;
    float lineHeight = 0;
};

// Breaks the text at line breaks and, with a wrap width, between words. Without the font the
// size is an estimate from the font size.
LabelLayout layoutLabel(const std::string& text, const LabelStyle& style);

struct LabelPictureStyle {
    Color4B color;
    TextHAlignment hAlign;
    TextVAlignment vAlign;
    bool shadow;
    Color4B shadowColor;
    Size shadowOffset;
};

// The text drawn at `scale` frame pixels per unit, and where the picture goes in the label's
// own coordinates: the content box plus a margin, more where a line runs over.
struct LabelPicture {
    RefPtr<Texture2D> texture;
    Rect local;
};
LabelPicture renderLabel(const std::string& text, const LabelStyle& style,
                         const LabelPictureStyle& look, Size contentSize, float scale);
float labelPictureMargin(bool shadow, Size shadowOffset, float scale);

} // namespace stage
