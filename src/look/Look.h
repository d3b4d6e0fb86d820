#pragma once
#include "stage/Layer.h"
#include "stage/Types.h"

// How every screen looks, written once: the font of every text, the background gradient and the
// design resolution that layouts are given in.
namespace look {

inline constexpr const char* FONT = "fonts/arial.ttf";
inline constexpr stage::Color4B BACKGROUND_START{17, 5, 1, 255};
inline constexpr stage::Color4B BACKGROUND_END{86, 52, 13, 255};
inline constexpr stage::Vec2 BACKGROUND_DIRECTION{-1, -1};
// The cream of plain text on the wood and the background.
inline constexpr stage::Color4B TEXT{255, 244, 220, 255};
inline constexpr float DESIGN_WIDTH = 1440;
inline constexpr float DESIGN_HEIGHT = 2560;
// A finger's target: 48 dp on a 360 dp wide phone, which shows the design's width.
inline constexpr float MIN_TARGET = 48 * DESIGN_WIDTH / 360;
// The smallest text a control may show (14 px there) and the smallest text at all (12 px).
inline constexpr float MIN_CONTROL_TEXT = 14 * DESIGN_WIDTH / 360;
inline constexpr float MIN_TEXT = 12 * DESIGN_WIDTH / 360;

// A full-screen layer of the background gradient.
inline stage::RefPtr<stage::LayerGradient> makeBackground() {
    return stage::LayerGradient::create(BACKGROUND_START, BACKGROUND_END, BACKGROUND_DIRECTION);
}

} // namespace look
