#include "model/LineSegment.h"

#include <algorithm>

namespace {

// For collinear segments: do their extents share a point on the common line? Both axes
// are compared, so segments that shrank to points are told apart too.
bool collinearOverlap(const LineSegment& a, const LineSegment& b)
{
    auto overlap = [](float a1, float a2, float b1, float b2) {
        return std::min(a1, a2) <= std::max(b1, b2) && std::min(b1, b2) <= std::max(a1, a2);
    };
    return overlap(a.p1.x, a.p2.x, b.p1.x, b.p2.x) && overlap(a.p1.y, a.p2.y, b.p1.y, b.p2.y);
}

} // namespace

bool LineSegment::intersects(const LineSegment& q) const
{
    const float c1 = cross(q.p1 - p1, q.p2 - p1);
    const float c2 = cross(q.p1 - p2, q.p2 - p2);
    if (c1 * c2 > 0)
        return false;
    const float c3 = cross(p1 - q.p1, p2 - q.p1);
    const float c4 = cross(p1 - q.p2, p2 - q.p2);
    if (c1 == 0 && c2 == 0 && c3 == 0 && c4 == 0)
        return collinearOverlap(*this, q);
    return c3 * c4 <= 0;
}
