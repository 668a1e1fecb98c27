// What the wall tools ask of a wall: grab tests, drag modes, faces, drag limits and
// the description of its corners.
#include "model/HomeWall.h"

#include "model/WallLink.h"

#include <algorithm>
#include <cfloat>
#include <limits>

namespace {

const float grabRadius = 10.0f; // scene units

} // namespace

int HomeWall::componentAt(float x, float y) const
{
    const Vec2 p(x, y);
    // StartEnd is tested first, so a wall of no length, whose ends coincide, is always grabbed at
    // StartEnd; the test is strict, so a point exactly at the radius misses.
    if ((p - m_position1).length() * 70 < grabRadius)
        return StartEnd;
    if ((p - m_position2).length() * 70 < grabRadius)
        return FinishEnd;
    return NoComponent;
}

int HomeWall::endDragMode(float x, float y, int& component)
{
    const int c = componentAt(x, y);
    // No end under the point gives 0, and component is left as the caller had it.
    if (c == NoComponent)
        return 0;
    component = c;
    if (isHorizontal())
        return 2;
    if (isVertical())
        return 3;
    // A free-angle wall takes its mode from the whole joint cluster at the grabbed end: one
    // horizontal neighbour gives 2, one horizontal and one vertical give 0, none gives 4.
    std::vector<WallLink*> links;
    collectLinksAt(c, links);
    bool horizontal = false;
    bool vertical = false;
    for (const WallLink* link : links) {
        horizontal = horizontal || link->target->isHorizontal();
        vertical = vertical || link->target->isVertical();
    }
    if (horizontal && vertical)
        return 0;
    if (horizontal)
        return 2;
    return vertical ? 3 : 4;
}

void HomeWall::sceneBodyRect(Vec2& min, Vec2& max) const
{
    // The rectangle spans half the scaled thickness on each side of the line, plus 6 below and 5
    // above: thickness 0.2 at y 1 gives y from 57 to 82. A free-angle wall leaves min and max
    // untouched.
    const float w = m_thickness * 70;
    if (isHorizontal()) {
        const float y = m_position1.y * 70;
        min = Vec2(std::min(m_position1.x, m_position2.x) * 70, y - w / 2 - 6);
        max = Vec2(std::max(m_position1.x, m_position2.x) * 70, y + w / 2 + 5);
    } else if (isVertical()) {
        const float x = m_position1.x * 70;
        min = Vec2(x - w / 2 - 6, std::min(m_position1.y, m_position2.y) * 70);
        max = Vec2(x + w / 2 + 5, std::max(m_position1.y, m_position2.y) * 70);
    }
}

bool HomeWall::hitBody(float x, float y, Vec2& min, Vec2& max) const
{
    // Free-angle walls never hit here, so min and max are not written for them.
    if (isFreeAngle())
        return false;
    sceneBodyRect(min, max);
    // Strict bounds: a point on the rectangle's edge misses.
    return min.x < x && x < max.x && min.y < y && y < max.y;
}

float HomeWall::maxFaceY() const
{
    // Reads only m_position1.y, the line both ends of a horizontal wall share; drawn towards +x
    // the offset moves the faces towards -y. For y 2, thickness 0.2, offset 0.1 drawn towards +x,
    // the faces are 2.0 and 1.8.
    const double sign = m_position2.x > m_position1.x ? -1.0 : 1.0;
    return float(double(m_position1.y) + double(m_thickness) / 2 + sign * double(m_offset));
}

float HomeWall::minFaceY() const
{
    const double sign = m_position2.x > m_position1.x ? -1.0 : 1.0;
    return float(double(m_position1.y) - double(m_thickness) / 2 + sign * double(m_offset));
}

float HomeWall::maxFaceX() const
{
    // Vertical counterpart: drawn towards +y the offset moves the faces towards +x. The sums are
    // worked in double, then narrowed to float.
    const double sign = m_position2.y > m_position1.y ? 1.0 : -1.0;
    return float(double(m_position1.x) + double(m_thickness) / 2 + sign * double(m_offset));
}

float HomeWall::minFaceX() const
{
    const double sign = m_position2.y > m_position1.y ? 1.0 : -1.0;
    return float(double(m_position1.x) - double(m_thickness) / 2 + sign * double(m_offset));
}

void HomeWall::moveLimitsX(float& minX, float& maxX, bool& hasMin, bool& hasMax)
{
    moveLimits(true, minX, maxX, hasMin, hasMax);
}

void HomeWall::moveLimitsY(float& minY, float& maxY, bool& hasMin, bool& hasMax)
{
    moveLimits(false, minY, maxY, hasMin, hasMax);
}

// alongX: this wall is vertical and moves along x between the far ends of its joined
// horizontal walls, or the near faces of vertical walls standing there.
void HomeWall::moveLimits(bool alongX, float& minValue, float& maxValue, bool& hasMin, bool& hasMax)
{
    auto along = [alongX](Vec2 v) { return alongX ? v.x : v.y; };
    auto isCross = [alongX](const HomeWall* w) { return alongX ? w->isHorizontal() : w->isVertical(); };
    auto isParallel = [alongX](const HomeWall* w) { return alongX ? w->isVertical() : w->isHorizontal(); };
    const float here = along(m_position1);
    const float infinity = std::numeric_limits<float>::infinity();
    // Outputs are cleared first; minValue and maxValue are written only when their flag is set.
    // Infinity marks a side with no far end found yet.
    hasMin = hasMax = false;
    float farMin = infinity;
    float farMax = infinity;
    std::vector<WallLink*> links;
    collectLinksAt(StartEnd, links);
    collectLinksAt(FinishEnd, links);
    for (const WallLink* link : links) {
        HomeWall* cross = link->target;
        // Only crossing walls joined by one of their ends bound the move; a wall met at its body
        // is skipped.
        if (!isCross(cross) || (link->targetComponent != StartEnd && link->targetComponent != FinishEnd))
            continue;
        const int farEnd = link->targetComponent == StartEnd ? FinishEnd : StartEnd;
        // The far end goes to the side it lies on, a value equal to here counting as the min side;
        // a later crossing wall on the same side overwrites it.
        const float farValue = along(cross->endPointAt(farEnd));
        (farValue > here ? farMax : farMin) = farValue;
        std::vector<WallLink*> farLinks;
        cross->collectLinksAt(farEnd, farLinks);
        for (const WallLink* farLink : farLinks) {
            const HomeWall* wall = farLink->target;
            if (!isParallel(wall))
                continue;
            // Parallel walls joined at that far end give their near face as the limit: the first
            // found on each side wins, and it takes priority over the far end fallback below.
            if (along(wall->m_position1) > here) {
                if (!hasMax) {
                    hasMax = true;
                    maxValue = alongX ? wall->minFaceX() : wall->minFaceY();
                }
            } else if (!hasMin) {
                hasMin = true;
                minValue = alongX ? wall->maxFaceX() : wall->maxFaceY();
            }
        }
    }
    // Without such a parallel wall, the bare far end of a crossing wall bounds the move.
    if (!hasMin && farMin != infinity) {
        hasMin = true;
        minValue = farMin;
    }
    if (!hasMax && farMax != infinity) {
        hasMax = true;
        maxValue = farMax;
    }
}

void HomeWall::jointMoveLimitsX(int component, bool& found, float& value)
{
    jointMoveLimits(true, component, found, value);
}

void HomeWall::jointMoveLimitsY(int component, bool& found, float& value)
{
    jointMoveLimits(false, component, found, value);
}

void HomeWall::jointMoveLimits(bool alongX, int component, bool& found, float& value)
{
    std::vector<WallLink*> links;
    // found and value are not reset: they change only when a wall of the same direction is joined
    // at the component, and the last such wall in cluster order sets the far end.
    collectLinksAt(component, links);
    for (const WallLink* link : links) {
        const HomeWall* wall = link->target;
        if (wall->m_direction != m_direction)
            continue;
        // A wall met by its body rather than an end gives its position1.
        const Vec2 farEnd = link->targetComponent == StartEnd ? wall->m_position2 : wall->m_position1;
        value = alongX ? farEnd.x : farEnd.y;
        found = true;
    }
}

BoundingBox2D HomeWall::slideLimits(int component) const
{
    // Starts unbounded and narrows to the overlap of every host body reached; a horizontal host
    // limits x, a vertical one y, a free-angle one nothing. Hosts spanning x 0 to 4 and 1 to 5
    // leave x from 1 to 4.
    BoundingBox2D box(-Vec2::maxValue, Vec2::maxValue);
    for (const WallLink* link : m_links) {
        // NoComponent takes body links from every part of this wall.
        if (link->targetComponent != Body || (component != NoComponent && link->selfComponent != component))
            continue;
        const HomeWall* host = link->target;
        const Vec2 lo(std::min(host->m_position1.x, host->m_position2.x), std::min(host->m_position1.y, host->m_position2.y));
        const Vec2 hi(std::max(host->m_position1.x, host->m_position2.x), std::max(host->m_position1.y, host->m_position2.y));
        if (host->isHorizontal()) {
            box.min.x = std::max(box.min.x, lo.x);
            box.max.x = std::min(box.max.x, hi.x);
        } else if (host->isVertical()) {
            box.min.y = std::max(box.min.y, lo.y);
            box.max.y = std::min(box.max.y, hi.y);
        }
    }
    return box;
}

int HomeWall::cornerJoints(int component, float& thickness1, float& thickness2, float& offset1, float& offset2)
{
    // Kept between calls, as the drawing of every wall asks at each drag step.
    thread_local std::vector<WallLink*> links;
    links.clear();
    // Corner links pass through walls of no length to the walls met beyond them; the walls of no
    // length themselves are not returned.
    collectCornerLinksAt(component, links);
    const Vec2 side = directionFrom(component).perpendicular();
    // Bit 1 or 2 records a crossing wall joined by an end on one or the other side of this wall's
    // line, with its thickness and offset copied to the matching outputs; bit 8 records a wall of
    // the same direction. Outputs whose bit stays clear are left untouched, and a later wall on
    // the same side overwrites an earlier one.
    int bits = 0;
    for (const WallLink* link : links) {
        const HomeWall* wall = link->target;
        const bool joinedByEnd = link->targetComponent == StartEnd || link->targetComponent == FinishEnd;
        if (wall->m_direction != m_direction && !wall->isFreeAngle() && joinedByEnd) {
            // Met end 0 to end 0 or end 1 to end 1, the side wall runs against this wall's
            // drawing sense: its offset moves its body the other way along this wall.
            const float offset = link->targetComponent == component ? -wall->m_offset : wall->m_offset;
            // The crossing wall's direction leaving its joined end is compared with the
            // perpendicular: pointing against it gives bit 1, along or square to it gives bit 2.
            if (side.dot(wall->directionFrom(link->targetComponent)) < 0) {
                bits |= 1;
                thickness1 = wall->m_thickness;
                offset1 = offset;
            } else {
                bits |= 2;
                thickness2 = wall->m_thickness;
                offset2 = offset;
            }
        }
        // A same-direction wall sets bit 8 however it is joined, body included.
        if (wall->m_direction == m_direction && !wall->isFreeAngle())
            bits |= 8;
    }
    return bits;
}
