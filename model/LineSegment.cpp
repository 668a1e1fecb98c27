#include "model/LineSegment.h"

#include <algorithm>

namespace {

// For collinear segments: do their extents share a point on the common line?
bool collinearOverlap(const LineSegment& a, const LineSegment& b)
{
    const bool useX = std::abs(a.p2.x - a.p1.x) + std::abs(b.p2.x - b.p1.x)
        >= std::abs(a.p2.y - a.p1.y) + std::abs(b.p2.y - b.p1.y);
    auto lo = [useX](const LineSegment& s) { return useX ? std::min(s.p1.x, s.p2.x) : std::min(s.p1.y, s.p2.y); };
    auto hi = [useX](const LineSegment& s) { return useX ? std::max(s.p1.x, s.p2.x) : std::max(s.p1.y, s.p2.y); };
    return lo(a) <= hi(b) && lo(b) <= hi(a);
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
