#include "symbols/DxfSymbol.h"

#include "model/AngleMath.h"
#include "symbols/DfxDataClass.h"

#include <QList>
#include <QVarLengthArray>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Truncated toward zero as the drawing rules say, kept inside int for coordinates from outside.
int truncated(double v)
{
    if (!(v > double(INT_MIN)))
        return INT_MIN;
    if (!(v < double(INT_MAX)))
        return INT_MAX;
    return int(v);
}

QPen symbolPen()
{
    QPen pen(QColor(241, 241, 241));
    pen.setWidth(0);
    return pen;
}

QRectF circleRect(double cx, double cy, double r)
{
    return QRectF(cx - r, cy - r, 2 * r, 2 * r);
}

// A circle or ellipse of that diameter would fit in a pixel.
bool belowPixel(double diameter, Vec2 pixel)
{
    return diameter < pixel.x && diameter < pixel.y;
}

// A closed polyline is a shape of its own; one that fits in a pixel is left out.
bool closedBelowPixel(const std::vector<DL_VertexData>& vertices, int flags, Vec2 pixel)
{
    if (!(flags & 1))
        return false;
    const auto byX = [](const DL_VertexData& a, const DL_VertexData& b) { return a.x < b.x; };
    const auto byY = [](const DL_VertexData& a, const DL_VertexData& b) { return a.y < b.y; };
    const auto [left, right] = std::minmax_element(vertices.begin(), vertices.end(), byX);
    const auto [bottom, top] = std::minmax_element(vertices.begin(), vertices.end(), byY);
    return right->x - left->x < pixel.x && top->y - bottom->y < pixel.y;
}

void drawPolyline(QPainter* painter, const std::vector<DL_VertexData>& vertices, int flags, Vec2 pixel)
{
    const std::size_t n = vertices.size();
    if (n == 0 || closedBelowPixel(vertices, flags, pixel))
        return;
    const std::size_t segments = (flags & 1) ? n : n - 1;
    QList<QPointF> pairs;
    pairs.reserve(qsizetype(segments * 2));
    for (std::size_t j = 0; j < segments; ++j) {
        const DL_VertexData& a = vertices[j];
        const DL_VertexData& b = vertices[(j + 1) % n];
        pairs << QPointF(a.x, a.y) << QPointF(b.x, b.y);
    }
    if (!pairs.isEmpty())
        painter->drawLines(pairs);
}

// What drawEntities makes of each record, and whether that spans more than a point.
bool lineHasLength(const DL_LineData& l)
{
    return truncated(l.x1) != truncated(l.x2) || truncated(l.y1) != truncated(l.y2);
}

bool polylineHasLength(const std::vector<DL_VertexData>& vertices)
{
    return std::any_of(vertices.begin(), vertices.end(), [&vertices](const DL_VertexData& v) {
        return v.x != vertices.front().x || v.y != vertices.front().y;
    });
}

bool ellipseHasAxis(const DL_EllipseData& e)
{
    return Vec2(float(e.mx), float(e.my)).length() > 0.0f;
}

} // namespace

bool DxfSymbol::hasDrawing() const
{
    const DfxDataClass& d = *m_data;
    const BoundingBox2D& box = d.bounds;
    if (box.isEmpty() || !(std::max(box.size().x, box.size().y) > 0.0f))
        return false;
    const auto hasRadius = [](const auto& curve) { return curve.radius != 0.0; };
    return std::any_of(d.lines.begin(), d.lines.end(), lineHasLength)
        || std::any_of(d.arcs.begin(), d.arcs.end(), hasRadius)
        || std::any_of(d.circles.begin(), d.circles.end(), hasRadius)
        || std::any_of(d.vertexLists.begin(), d.vertexLists.end(), polylineHasLength)
        || std::any_of(d.ellipses.begin(), d.ellipses.end(), ellipseHasAxis);
}

QTransform DxfSymbol::paintTransform(const Vec2& scale) const
{
    const BoundingBox2D& box = boundingBox();
    const Vec2 centre = box.min + box.size() * 0.5f;
    return QTransform::fromTranslate(-centre.x, -centre.y)
        * QTransform::fromScale(double(scale.x) * 0.001 * 70, double(scale.y) * -0.07);
}

BoundingBox2D DxfSymbol::drawnBox() const
{
    if (!m_drawnBox) {
        BoundingBox2D box = boundingBox();
        for (const DL_LineData& l : m_data->lines) {
            box.extend(float(truncated(l.x1)), float(truncated(l.y1)));
            box.extend(float(truncated(l.x2)), float(truncated(l.y2)));
        }
        m_drawnBox = box;
    }
    return *m_drawnBox;
}

void DxfSymbol::paint(QPainter* painter, const Vec2& scale, double pixelsPerUnit) const
{
    painter->setPen(symbolPen());
    painter->setWorldTransform(paintTransform(scale), true);
    // One pixel in drawing units, along each axis.
    const auto pixel = [pixelsPerUnit](float s) { return float(1.0 / (pixelsPerUnit * std::fabs(double(s)) * 0.07)); };
    drawEntities(painter, pixelsPerUnit > 0 ? Vec2(pixel(scale.x), pixel(scale.y)) : Vec2(0, 0));
}

void DxfSymbol::renderPreview(QPainter* painter, float size, float margin, float factor) const
{
    painter->setPen(symbolPen());
    const BoundingBox2D& box = boundingBox();
    const Vec2 extent = box.size();
    const float m = std::max(extent.x, extent.y);
    const float s = (size - 2 * margin) * factor / m;
    // An empty box or a single point has no extent to fit.
    if (!(m > 0.0f) || !std::isfinite(s))
        return;
    const Vec2 centre = box.min + extent * 0.5f;
    const QTransform toIcon = QTransform::fromTranslate(-centre.x, -centre.y) * QTransform::fromScale(s, -s)
        * QTransform::fromTranslate(size / 2 - 0.5, size / 2 - 1.0);
    painter->setWorldTransform(toIcon, true);
    drawEntities(painter);
}

// Curves and closed polylines that fit in a pixel are left out. Lines and open polylines
// are all drawn, since a short one may join a larger outline.
void DxfSymbol::drawEntities(QPainter* painter, Vec2 pixel) const
{
    const DfxDataClass& d = *m_data;
    // One call for all the lines: the painter's cost per call outweighs a short line's.
    QVarLengthArray<QLine, 64> lines;
    for (const DL_LineData& l : d.lines)
        lines.append(QLine(truncated(l.x1), truncated(l.y1), truncated(l.x2), truncated(l.y2)));
    painter->drawLines(lines.constData(), int(lines.size()));
    for (const DL_ArcData& a : d.arcs) {
        if (belowPixel(2 * a.radius, pixel))
            continue;
        // The start is mirrored so that the arc comes out right under the y-up transform.
        const float start = float(360.0 - a.angle2);
        const float sweep = DfxDataClass::arcSweep(a.angle1, a.angle2);
        painter->drawArc(circleRect(a.cx, a.cy, a.radius), truncated(start * 16.0), truncated(sweep * 16.0));
    }
    for (const DL_CircleData& c : d.circles)
        if (!belowPixel(2 * c.radius, pixel))
            painter->drawArc(circleRect(c.cx, c.cy, c.radius), 0, 5760);
    for (std::size_t i = 0; i < d.polylines.size(); ++i)
        drawPolyline(painter, d.vertexLists[i], d.polylines[i].flags, pixel);
    if (d.ellipses.empty())
        return;
    const QTransform saved = painter->worldTransform();
    for (const DL_EllipseData& e : d.ellipses) {
        const double a = double(Vec2(float(e.mx), float(e.my)).length());
        if (belowPixel(2 * a, pixel))
            continue;
        const QRectF rect(QPointF(-a, -a * e.ratio), QPointF(a, a * e.ratio));
        const float e1 = radToDeg(float(e.angle1));
        const float e2 = radToDeg(float(e.angle2));
        const float start = 360.0f - e2;
        const float sweep = DfxDataClass::arcSweep(e1, e2);
        const QTransform place = QTransform().rotate(Vec2(float(e.mx), float(e.my)).angle())
            * QTransform::fromTranslate(e.cx, e.cy);
        painter->setWorldTransform(saved);
        painter->setWorldTransform(place, true);
        painter->drawArc(rect, truncated(double(start) * 16.0), truncated(double(sweep) * 16.0));
    }
}
