/*
 * Grows the box point by point and lists its corners; an empty box takes the first point as both
 * corners instead of widening.
 */
#include "model/BoundingBox2D.h"

#include <algorithm>

void BoundingBox2D::extend(Vec2 p)
{
    if (isEmpty()) {
        min = max = p;
        return;
    }
    include(p);
}

void BoundingBox2D::include(Vec2 p)
{
    min.set(std::min(min.x, p.x), std::min(min.y, p.y));
    max.set(std::max(max.x, p.x), std::max(max.y, p.y));
}

std::array<Vec2, 4> BoundingBox2D::corners() const
{
    return {Vec2(min.x, min.y), Vec2(max.x, min.y), Vec2(min.x, max.y), Vec2(max.x, max.y)};
}
