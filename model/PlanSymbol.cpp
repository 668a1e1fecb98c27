/*
 * Derives a symbol's width and depth from its drawing's box, turning an empty box or any negative
 * side into zero.
 */
#include "model/PlanSymbol.h"

namespace {

float positiveOrZero(float side)
{
    return side > 0.0f ? side : 0.0f;
}

} // namespace

Vec2 PlanSymbol::extent() const
{
    const BoundingBox2D& box = boundingBox();
    if (box.isEmpty())
        return Vec2();
    const Vec2 size = box.size();
    // For example, a size of (-3, 40) gives (0, 40).
    return Vec2(positiveOrZero(size.x), positiveOrZero(size.y));
}
