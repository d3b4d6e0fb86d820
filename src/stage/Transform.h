#pragma once
#include "stage/Types.h"

namespace stage {

// Axis-aligned affine map (scale then translate): the tree has no rotation.
struct Transform {
    float sx = 1, sy = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    // This map after `inner`: result(p) = this(inner(p)).
    Transform operator*(const Transform& inner) const {
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    // Identity when a scale is zero, since such a node covers no point.
    Transform inverse() const;
    Rect apply(const Rect& r) const;
};

} // namespace stage
