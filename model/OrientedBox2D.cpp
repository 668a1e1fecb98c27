/*
 * Models a rectangle in a rotated frame. Points are mapped into local coordinates with the unit
 * axis and tested against localMin and localMax, and corners are mapped back out the same way. The
 * overlap test with an axis-aligned box combines corner containment in both directions with edge
 * crossings, and the bounding box is grown from the four corners.
 */
#include "model/OrientedBox2D.h"

#include "model/LineSegment.h"

OrientedBox2D::OrientedBox2D(Vec2 lMin, Vec2 lMax, Vec2 ax, Vec2 org)
    : localMin(lMin), localMax(lMax), axis(ax), origin(org)
{
    // Normalised here so that the local extents are measured along a unit axis.
    axis.normalize();
}

bool OrientedBox2D::contains(Vec2 p) const
{
    const Vec2 local = axis.toLocal(p - origin);
    // Strict on every side: a point on an edge is outside, and a box with no extent on an axis
    // contains nothing.
    return localMin.x < local.x && local.x < localMax.x && localMin.y < local.y && local.y < localMax.y;
}

bool OrientedBox2D::containsReachingFlatAxes(Vec2 p, float reach) const
{
    OrientedBox2D reaching = *this;
    for (float Vec2::*along : {&Vec2::x, &Vec2::y}) {
        // Exact equality picks out the flat axes: for a box from x 0 to 0 with reach 5, local x in
        // (-5, 5) is accepted, and the other axis stays strict.
        if (localMin.*along == localMax.*along) {
            reaching.localMin.*along -= reach;
            reaching.localMax.*along += reach;
        }
    }
    return reaching.contains(p);
}

std::array<Vec2, 4> OrientedBox2D::corners() const
{
    // The order is min-min, max-min, min-max, max-max, so corners 1 and 2 are diagonal.
    return {origin + axis.fromLocal(localMin.x, localMin.y), origin + axis.fromLocal(localMax.x, localMin.y),
            origin + axis.fromLocal(localMin.x, localMax.y), origin + axis.fromLocal(localMax.x, localMax.y)};
}

BoundingBox2D OrientedBox2D::boundingBox() const
{
    BoundingBox2D box;
    for (Vec2 c : corners())
        box.extend(c);
    return box;
}

namespace {

// Edges c1-c2, c2-c4, c4-c3, c3-c1 of corners given in BoundingBox2D::corners order.
std::array<LineSegment, 4> edgesOf(const std::array<Vec2, 4>& c)
{
    return {LineSegment(c[0], c[1]), LineSegment(c[1], c[3]), LineSegment(c[3], c[2]), LineSegment(c[2], c[0])};
}

} // namespace

bool OrientedBox2D::intersects(const BoundingBox2D& box) const
{
    const std::array<Vec2, 4> mine = corners();
    for (Vec2 c : mine)
        if (box.contains(c))
            return true;
    const std::array<Vec2, 4> theirs = box.corners();
    for (Vec2 c : theirs)
        if (contains(c))
            return true;
    // Needed when neither box holds a corner of the other, as when a thin rotated box crosses the
    // box like a plus sign; touching segments count, so boxes that meet along an edge overlap
    // despite the strict contains.
    const auto boxEdges = edgesOf(theirs);
    for (const LineSegment& e : edgesOf(mine))
        for (const LineSegment& f : boxEdges)
            if (e.intersects(f))
                return true;
    return false;
}
