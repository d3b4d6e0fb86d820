#include "stage/Transform.h"

#include <algorithm>

namespace stage {

Transform Transform::inverse() const {
    if (sx == 0 || sy == 0) return {};
    return {1 / sx, 1 / sy, -tx / sx, -ty / sy};
}

Rect Transform::apply(const Rect& r) const {
    Vec2 a = apply(r.origin);
    Vec2 b = apply(Vec2(r.getMaxX(), r.getMaxY()));
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

} // namespace stage
