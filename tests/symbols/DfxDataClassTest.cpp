/*
 * Checks how DfxDataClass collects DXF records through its add and end callbacks. Each record it
 * accepts goes into its own list and widens bounds. Records inside a block, vertices outside a
 * polyline sequence, and non-finite or huge values are dropped without touching the box. Arc and
 * ellipse boxes are worked out by hand from their sweeps.
 */
#include "symbols/DfxDataClass.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct BoxCase
{
    const char* what;
    double x1, y1, x2, y2; // expected box
};

// Compares all four sides within 1e-3, and SCOPED_TRACE names the failing case.
void expectBox(const DfxDataClass& d, const BoxCase& c)
{
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(d.bounds.min.x, c.x1, 1e-3);
    EXPECT_NEAR(d.bounds.min.y, c.y1, 1e-3);
    EXPECT_NEAR(d.bounds.max.x, c.x2, 1e-3);
    EXPECT_NEAR(d.bounds.max.y, c.y2, 1e-3);
}

const double s30 = 0.5;
const double c30 = std::sqrt(3.0) / 2;

TEST(DfxDataClassTest, ArcBoundsTakeTheExtremesInsideTheSweep)
{
    // Every arc has radius 10 about the origin and runs counter-clockwise from a1 to a2 in
    // degrees. Its box is the end points plus each axis direction inside the sweep. For 220 to 60
    // the sweep passes 270 and 0, so min x is 10 cos 220, about -7.66, and max y is 10 sin 60.
    struct ArcCase { double a1, a2; BoxCase box; };
    const ArcCase cases[] = {
        {0, 90, {"quarter: the two end points only", 0, 0, 10, 10}},
        {300, 200, {"crosses 0, 90 and 180", -10, -10 * c30, 10, 10}},
        // mirrored start 300 with sweep 200 runs past a full turn: DXF 270 and 0
        {220, 60, {"crosses 270 and 0", 10 * std::cos(220 * M_PI / 180), -10, 10, 10 * c30}},
        {45, 45, {"equal angles: a full circle", -10, -10, 10, 10}},
        {-90, 0, {"negative start: the fourth quadrant", 0, -10, 10, 0}},
        {0, 720, {"more than a turn is one turn", -10, -10, 10, 10}},
    };
    for (const ArcCase& c : cases) {
        DfxDataClass d;
        d.addArc(DL_ArcData(0, 0, 0, 10, c.a1, c.a2));
        ASSERT_EQ(d.arcs.size(), 1u) << c.box.what;
        expectBox(d, c.box);
    }
}

TEST(DfxDataClassTest, LineCircleAndEllipseBounds)
{
    DfxDataClass line;
    // The fields are x1, y1, z1, x2, y2, z2, and the z values play no part in the box.
    line.addLine(DL_LineData(5, -2, 1, -3, 8, 0));
    expectBox(line, {"line", -3, -2, 5, 8});

    DfxDataClass circle;
    circle.addCircle(DL_CircleData(100, 50, 0, 25));
    expectBox(circle, {"circle", 75, 25, 125, 75});

    // a full ellipse with its major axis at 30 degrees: the analytic box
    const double a = 100, b = 50;
    DfxDataClass rotated;
    // The major-axis end is (a cos 30, a sin 30) from the centre and the ratio is 0.5. Each
    // half-width is sqrt(a² cos² + b² sin²), about 90.14 across and 66.14 up.
    rotated.addEllipse(DL_EllipseData(10, 20, 0, a * c30, a * s30, 0, b / a, 0, 2 * M_PI));
    const double hx = std::sqrt(a * a * c30 * c30 + b * b * s30 * s30);
    const double hy = std::sqrt(a * a * s30 * s30 + b * b * c30 * c30);
    expectBox(rotated, {"rotated ellipse", 10 - hx, 20 - hy, 10 + hx, 20 + hy});

    // the half from the end of the major axis (0, 80) counter-clockwise to (0, -80)
    DfxDataClass half;
    // The minor axis is 80 × 0.5 = 40, turned a quarter ahead of (0, 80), so it points to -x. The
    // sweep 0 to π therefore passes (300, -220), (260, -300) and (300, -380).
    half.addEllipse(DL_EllipseData(300, -300, 0, 0, 80, 0, 0.5, 0, M_PI));
    expectBox(half, {"half ellipse", 260, -380, 300, -220});
}

TEST(DfxDataClassTest, EntitiesInsideBlocksAreSkipped)
{
    DfxDataClass d;
    d.addBlock(DL_BlockData("chair", 0, 0, 0, 0));
    d.addLine(DL_LineData(0, 0, 0, 5, 5, 0));
    d.addPolyline(DL_PolylineData(2, 0, 0, 0));
    d.addVertex(DL_VertexData(1, 1));
    d.endBlock();
    EXPECT_TRUE(d.lines.empty());
    EXPECT_TRUE(d.polylines.empty());
    EXPECT_TRUE(d.bounds.isEmpty());
    // An untouched box reads min.x 2 and max.x -2.
    EXPECT_EQ(d.bounds.min.x, 2.0f);
    EXPECT_EQ(d.bounds.max.x, -2.0f);
}

TEST(DfxDataClassTest, VertexRule)
{
    // CapAtDeclaredCount keeps at most the declared count, so 0 keeps none, while KeepAllVertices
    // keeps all three.
    struct Case { DfxDataClass::VertexRule rule; unsigned declared; std::size_t kept; };
    const Case cases[] = {
        {DfxDataClass::CapAtDeclaredCount, 0, 0},
        {DfxDataClass::CapAtDeclaredCount, 2, 2},
        {DfxDataClass::KeepAllVertices, 0, 3},
        {DfxDataClass::KeepAllVertices, 2, 3},
    };
    for (const Case& c : cases) {
        DfxDataClass d(c.rule);
        d.addPolyline(DL_PolylineData(int(c.declared), 0, 0, 0));
        d.addVertex(DL_VertexData(0, 0));
        d.addVertex(DL_VertexData(10, 0));
        d.addVertex(DL_VertexData(10, 30));
        ASSERT_EQ(d.vertexLists.size(), 1u);
        // max.y is 30 with all three vertices, 0 with the first two, and the empty box's -2 with
        // none.
        EXPECT_EQ(d.vertexLists[0].size(), c.kept) << "declared " << c.declared;
        // a dropped vertex leaves the box alone
        EXPECT_EQ(d.bounds.max.y, c.kept == 3 ? 30.0f : (c.kept == 0 ? -2.0f : 0.0f));
    }
}

TEST(DfxDataClassTest, UnusableInputIsIgnored)
{
    // KeepAllVertices means the vertex after endSequence is dropped because the sequence ended,
    // not because of a count.
    DfxDataClass d(DfxDataClass::KeepAllVertices);
    d.addVertex(DL_VertexData(5, 5)); // no polyline yet
    // An end angle of 1e30, a NaN start, an infinite end point, a centre at 1e300 and a NaN major
    // axis are each refused.
    d.addArc(DL_ArcData(0, 0, 0, 10, 0, 1e30));
    d.addArc(DL_ArcData(0, 0, 0, 10, NAN, 90));
    d.addLine(DL_LineData(0, 0, 0, INFINITY, 1, 0));
    d.addCircle(DL_CircleData(1e300, 0, 0, 1));
    d.addEllipse(DL_EllipseData(0, 0, 0, NAN, 1, 0, 1, 0, 1));
    d.addPolyline(DL_PolylineData(1, 0, 0, 0));
    d.endSequence();
    d.addVertex(DL_VertexData(7, 7)); // after SEQEND: stray
    EXPECT_TRUE(d.arcs.empty());
    EXPECT_TRUE(d.lines.empty());
    EXPECT_TRUE(d.circles.empty());
    EXPECT_TRUE(d.ellipses.empty());
    EXPECT_TRUE(d.vertexLists[0].empty());
    EXPECT_TRUE(d.bounds.isEmpty());
}

TEST(DfxDataClassTest, DegenerateEllipseAddsOnlyFinitePoints)
{
    DfxDataClass d;
    // With a zero major axis every point of the sweep is the centre.
    d.addEllipse(DL_EllipseData(3, 4, 0, 0, 0, 0, 0.5, 0, 2 * M_PI));
    ASSERT_EQ(d.ellipses.size(), 1u);
    expectBox(d, {"zero axis: the centre", 3, 4, 3, 4});
}

} // namespace
