// Every board's coordinates read on both square colours: WCAG's contrast ratio for text, 4.5:1.
#include "board/Skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

double channel(int value) {
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(stage::Color3B c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(stage::Color3B a, stage::Color3B b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(CoordinateContrast, EveryBoardsCoordinatesReadOnBothSquares) {
    for (const board::BoardTheme& theme : board::boardThemes()) {
        EXPECT_GE(contrast(theme.onDark, theme.dark), 4.5) << theme.name << " on dark squares";
        EXPECT_GE(contrast(theme.onLight, theme.light), 4.5) << theme.name << " on light squares";
    }
}

} // namespace
