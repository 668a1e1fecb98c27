/*
 * Gathers dxflib entity callbacks into vectors and a running bounding box, dropping anything
 * inside a block definition and any value beyond the limits. Every non-polyline entity closes an
 * open polyline. Vertices attach to the latest polyline only while it is open. Arcs and ellipses
 * widen the box by their end points plus those axis extremes that fall within their sweep.
 */
#include "symbols/DfxDataClass.h"

#include "model/AngleMath.h"

#include <cmath>
#include <initializer_list>

namespace {

// Beyond this a drawing unit means nothing for furniture, and sums of such values
// could leave the float range of the box.
constexpr double kMaxCoordinate = 1e15;
// Angles past this many degrees carry no usable fraction of a turn in a float.
constexpr double kMaxAngle = 1e6;

bool usable(std::initializer_list<double> values, double limit = kMaxCoordinate)
{
    for (double v : values)
        if (!(std::fabs(v) <= limit))
            return false;
    return true;
}

} // namespace

Vec2 DfxDataClass::unitVectorAtAngle(float degrees)
{
    const double r = double(degToRad(degrees));
    return {float(std::cos(r)), float(-std::sin(r))};
}

bool DfxDataClass::isAngleInSweep(float a, float start, float sweep)
{
    a = normalizeAngle(a);
    const float end = start + sweep;
    // The second test catches a sweep across 360: with start 300 and sweep 90, a = 10 fails the
    // first test, but 370 lies in [300, 390].
    return (start <= a && a <= end) || (start <= a + 360.0f && a + 360.0f <= end);
}

float DfxDataClass::arcSweep(double angle1, double angle2)
{
    // When angle2 does not lie past angle1, the arc wraps through 0: 350 to 10 gives 10 - 350 +
    // 360 = 20.
    float sweep = float(angle2 > angle1 ? angle2 - angle1 : angle2 - angle1 + 360.0);
    // Angles outside [0, 360) can give more than a turn, or a negative one.
    if (!(sweep > 0.0f && sweep <= 360.0f)) {
        sweep = normalizeAngle(float(angle2 - angle1));
        // Equal angles mean a full circle, not an empty arc.
        if (sweep == 0.0f)
            sweep = 360.0f;
    }
    return sweep;
}

void DfxDataClass::extendBounds(double x, double y)
{
    bounds.extend(float(x), float(y));
}

void DfxDataClass::addBlock(const DL_BlockData&)
{
    inBlock = true;
}

void DfxDataClass::endBlock()
{
    inBlock = false;
}

void DfxDataClass::addLine(const DL_LineData& d)
{
    if (inBlock || !usable({d.x1, d.y1, d.x2, d.y2}))
        return;
    m_polylineOpen = false;
    lines.push_back(d);
    extendBounds(d.x1, d.y1);
    extendBounds(d.x2, d.y2);
}

void DfxDataClass::addCircle(const DL_CircleData& d)
{
    if (inBlock || !usable({d.cx, d.cy, d.radius}))
        return;
    m_polylineOpen = false;
    circles.push_back(d);
    extendBounds(d.cx - d.radius, d.cy - d.radius);
    extendBounds(d.cx + d.radius, d.cy + d.radius);
}

void DfxDataClass::addArc(const DL_ArcData& d)
{
    if (inBlock || !usable({d.cx, d.cy, d.radius}) || !usable({d.angle1, d.angle2}, kMaxAngle))
        return;
    m_polylineOpen = false;
    arcs.push_back(d);
    // Worked in a frame mirrored at the x axis, as the painter draws it.
    const float start = normalizeAngle(float(360.0 - d.angle2));
    const float sweep = arcSweep(d.angle1, d.angle2);
    const Vec2 centre(float(d.cx), float(d.cy));
    const float radius = float(d.radius);
    // Each multiple of 90 strictly inside the sweep is where the circle reaches an axis extreme;
    // for start 240 and sweep 90, only 270 qualifies.
    for (float quadrant = 90.0f; quadrant < start + sweep; quadrant += 90.0f) {
        if (quadrant > start) {
            const Vec2 p = centre + unitVectorAtAngle(quadrant) * radius;
            bounds.extend(p);
        }
    }
    bounds.extend(centre + unitVectorAtAngle(start) * radius);
    bounds.extend(centre + unitVectorAtAngle(start + sweep) * radius);
}

void DfxDataClass::addEllipse(const DL_EllipseData& d)
{
    if (inBlock || !usable({d.cx, d.cy, d.mx, d.my, d.ratio})
        || !usable({d.angle1, d.angle2}, degToRad(float(kMaxAngle))))
        return;
    m_polylineOpen = false;
    ellipses.push_back(d);

    const Vec2 major(float(d.mx), float(d.my));
    const float a = major.length();
    const float b = a * float(d.ratio);
    const float rot = major.angle();
    const Vec2 axis = Vec2::fromAngle(rot);
    const float e1 = radToDeg(float(d.angle1));
    const float e2 = radToDeg(float(d.angle2));
    const float sweep = arcSweep(e1, e2);
    const float start = normalizeAngle(e1);
    auto pointAt = [&](double t) { return axis.fromLocal(a * float(std::cos(t)), b * float(std::sin(t))); };

    BoundingBox2D local;
    // A degenerate axis has no extremes of its own; only the end points count then.
    if (a > 0.0f) {
        const double rotRad = double(degToRad(rot));
        const double ba = double(b) / double(a);
        // These are the parameters where the rotated ellipse's y and then x reach an extreme; each
        // opposite extreme lies half a turn on.
        const double tY = std::atan(ba / std::tan(rotRad));
        const double tX = -std::atan(ba * std::tan(rotRad));
        for (double t : {tY, tY + M_PI, tX, tX + M_PI}) {
            const Vec2 p = pointAt(t);
            // A zero ratio at zero rotation gives 0/0, and such non-finite parameters are dropped;
            // only extremes within the sweep count.
            if (std::isfinite(t) && std::isfinite(p.x) && std::isfinite(p.y)
                && isAngleInSweep(radToDeg(float(t)), start, sweep))
                local.extend(p);
        }
    }
    local.extend(pointAt(double(degToRad(start))));
    local.extend(pointAt(double(degToRad(start + sweep))));
    const Vec2 centre(float(d.cx), float(d.cy));
    // The box is built around the origin and then shifted to the centre in one step.
    bounds.unite(local.translated(centre));
}

void DfxDataClass::addPolyline(const DL_PolylineData& d)
{
    if (inBlock)
        return;
    polylines.push_back(d);
    vertexLists.emplace_back();
    // Each polyline gets an empty vertex list at the same index, which keeps the two vectors
    // parallel.
    m_polylineOpen = true;
}

void DfxDataClass::addVertex(const DL_VertexData& d)
{
    if (inBlock || !m_polylineOpen || vertexLists.empty() || !usable({d.x, d.y}))
        return;
    std::vector<DL_VertexData>& list = vertexLists.back();
    // Under the capping rule, a polyline that declares 4 vertices ignores a fifth.
    if (m_vertexRule == CapAtDeclaredCount && list.size() >= polylines.back().number)
        return;
    list.push_back(d);
    extendBounds(d.x, d.y);
}

void DfxDataClass::endSequence()
{
    m_polylineOpen = false;
}

void DfxDataClass::settleVertexCounts()
{
    // A polyline that declares 2 vertices but holds 5 ends up declaring 5.
    for (std::size_t i = 0; i < polylines.size(); ++i)
        polylines[i].number = unsigned(vertexLists[i].size());
}
