#include "stage/Types.h"

#include <algorithm>
#include <cmath>

namespace stage {

float Vec2::distance(Vec2 o) const {
    return (*this - o).length();
}

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

Color4B Color4F::toColor4B() const {
    auto c = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return {c(r), c(g), c(b), c(a)};
}

} // namespace stage
