#pragma once

#include "model/BoundingBox2D.h"

#include <array>

// A rectangle [localMin, localMax] of a frame with a unit axis and an origin: the
// outline of every plan entity.
struct OrientedBox2D
{
    Vec2 localMin;
    Vec2 localMax;
    Vec2 axis;
    Vec2 origin;

    OrientedBox2D() = default;
    OrientedBox2D(Vec2 lMin, Vec2 lMax, Vec2 ax, Vec2 org);

    // Strict, as for BoundingBox2D.
    bool contains(Vec2 p) const;
    // As contains, but a box with no extent on an axis (a drawing of one straight line)
    // reaches `reach` to either side on that axis, so that a click can find it.
    bool containsReachingFlatAxes(Vec2 p, float reach) const;
    std::array<Vec2, 4> corners() const;
    BoundingBox2D boundingBox() const;
    bool intersects(const BoundingBox2D& box) const;
};
