/*
 * Checks the 2D geometry types: Vec2 arithmetic, angles and local frames, the angle helpers,
 * LineSegment measures and intersection, the axis-aligned BoundingBox2D with its empty state, and
 * OrientedBox2D, a box given in a local frame made of an axis and an origin. Many tests run tables
 * of rows, so each edge case, such as a point on a border or collinear segments, is reported by
 * name or value. Exact equality is used where the float arithmetic is exact, and tolerances where
 * it is not.
 */
#include "model/AngleMath.h"
#include "model/BoundingBox2D.h"
#include "model/LineSegment.h"
#include "model/OrientedBox2D.h"
#include "model/Vec2.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

TEST(Vec2Test, DefaultsConstantsAndConversions)
{
    EXPECT_EQ(Vec2(), Vec2(0, 0));
    EXPECT_EQ(Vec2::unitX, Vec2(1, 0));
    EXPECT_EQ(Vec2::maxValue, Vec2(FLT_MAX, FLT_MAX));
    EXPECT_EQ(Vec2(QPoint(3, -4)), Vec2(3, -4));
    EXPECT_EQ(Vec2(QPointF(0.1, 2.5)), Vec2(0.1f, 2.5f));
    // Scene points are the coordinates times 70, so 1.5 gives 105 and -2 gives -140.
    EXPECT_EQ(Vec2(1.5f, -2).toScenePoint(), QPointF(105, -140));

    Vec2 a(1, 2);
    // splat writes the value into both components of a itself and returns the result.
    EXPECT_EQ(a.splat(3), Vec2(3, 3));
    EXPECT_EQ(a, Vec2(3, 3));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Equality compares the floats directly, so a NaN component makes a vector unequal to itself.
    EXPECT_NE(Vec2(nan, 0), Vec2(nan, 0));
}

TEST(Vec2Test, DivisionByScalarUsesReciprocalButInPlaceDivisionIsDirect)
{
    // 5 * (1/3) and 5 / 3 differ in the last bit of a float.
    const Vec2 byReciprocal = Vec2(5, 7) / 3.0f;
    Vec2 direct(5, 7);
    direct /= 3.0f;
    const float r = 1.0f / 3.0f;
    EXPECT_EQ(byReciprocal, Vec2(5 * r, 7 * r));
    EXPECT_EQ(direct, Vec2(5.0f / 3.0f, 7.0f / 3.0f));
    EXPECT_NE(byReciprocal, direct);
}

TEST(Vec2Test, Arithmetic)
{
    Vec2 a(1, 2);
    const Vec2 b(3, -4);
    EXPECT_EQ(a + b, Vec2(4, -2));
    EXPECT_EQ(a - b, Vec2(-2, 6));
    EXPECT_EQ(-a, Vec2(-1, -2));
    EXPECT_EQ(a * b, Vec2(3, -8));
    // Vector multiplication and division work per component, so (3,-4) divided by (3,2) is (1,-2).
    EXPECT_EQ(b / Vec2(3, 2), Vec2(1, -2));
    EXPECT_EQ(a * 2.0f, Vec2(2, 4));
    EXPECT_FLOAT_EQ(a.dot(b), -5);
    EXPECT_FLOAT_EQ(b.length(), 5);
    // perpendicular turns (x,y) into (-y,x).
    EXPECT_EQ(a.perpendicular(), Vec2(-2, 1));
    EXPECT_EQ(a.lerp(b, 0.5f), Vec2(2, -1));

    a += b;
    EXPECT_EQ(a, Vec2(4, -2));
    a -= Vec2(1, 1);
    EXPECT_EQ(a, Vec2(3, -3));
    a *= Vec2(2, 3);
    EXPECT_EQ(a, Vec2(6, -9));
    a += 1.0f;
    EXPECT_EQ(a, Vec2(7, -8));
    a -= 2.0f;
    EXPECT_EQ(a, Vec2(5, -10));
    a *= 0.5f;
    EXPECT_EQ(a, Vec2(2.5f, -5));
}

TEST(Vec2Test, NormalizeReturnsLengthAndLeavesZeroVectorAlone)
{
    Vec2 v(3, 4);
    // normalize returns the length before scaling: 5 for (3,4), which leaves (0.6,0.8).
    EXPECT_FLOAT_EQ(v.normalize(), 5);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);

    Vec2 zero;
    // A zero vector reports length 0 and is not divided, so no NaN appears.
    EXPECT_EQ(zero.normalize(), 0);
    EXPECT_EQ(zero, Vec2(0, 0));
}

TEST(Vec2Test, AngleOfDirections)
{
    struct Row { Vec2 v; float degrees; };
    const Row rows[] = {
        {{1, 0}, 0},
        {{0, 1}, 90},
        {{-1, 0}, 180},
        {{0, -1}, 270},
        {{2, 2}, 45},
        {{0, 0}, 0},
        {{5e-7f, 5e-7f}, 0}, // shorter than 1e-6 counts as no direction
    };
    for (const Row& row : rows)
        EXPECT_NEAR(row.v.angle(), row.degrees, 1e-3) << row.v.x << "," << row.v.y;
}

TEST(Vec2Test, FromAngleAndLocalFrames)
{
    const Vec2 down = Vec2::fromAngle(90);
    EXPECT_NEAR(down.x, 0, 1e-6);
    EXPECT_NEAR(down.y, 1, 1e-6);

    const Vec2 axis(0, 1);
    // toLocal gives the dot product with the axis and then with its perpendicular (-1,0), which is
    // 3 and -2. fromLocal(3,-2) adds 3 times the axis to -2 times that perpendicular: (0,3) plus
    // (2,0).
    EXPECT_EQ(axis.toLocal(Vec2(2, 3)), Vec2(3, -2));
    // fromLocal adds no origin.
    EXPECT_EQ(axis.fromLocal(3, -2), Vec2(2, 3));
}

TEST(AngleMathTest, NormalizeAngle)
{
    struct Row { float in; float out; };
    const Row rows[] = {
        {-360, 0}, {-0.5f, 359.5f}, {360, 0}, {720, 0}, {359.9f, 359.9f},
        {0, 0}, {45, 45}, {-725, 355}, {1080.25f, 0.25f},
    };
    // Results land in [0,360): -725 plus three times 360 is 355, and 1080.25 minus three times 360
    // is 0.25.
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(normalizeAngle(row.in), row.out) << row.in;
}

TEST(AngleMathTest, NormalizeAngleOfExtremeInputIsFinite)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(normalizeAngle(inf), 0);
    EXPECT_EQ(normalizeAngle(-inf), 0);
    // Infinite and NaN inputs give 0 rather than NaN.
    EXPECT_EQ(normalizeAngle(std::numeric_limits<float>::quiet_NaN()), 0);
    // Adding 360 to -1e-8 rounds to exactly 360 in float, so this row checks that the result still
    // stays below 360.
    const float tiny = normalizeAngle(-1e-8f);
    EXPECT_TRUE(tiny >= 0 && tiny < 360) << tiny;
    // Beyond float's integer precision the wrap is only approximate, but it never fails.
    for (float a : {-1e12f, 1e12f, -FLT_MAX, FLT_MAX}) {
        const float n = normalizeAngle(a);
        EXPECT_TRUE(std::isfinite(n) && std::abs(n) < 360) << a << " -> " << n;
    }
}

TEST(AngleMathTest, ConversionsAndInterval)
{
    // The expected values repeat the same double constant and the same float rounding, so exact
    // equality pins the conversion formula.
    EXPECT_EQ(degToRad(180), float(180.0 * 0.017453293));
    EXPECT_EQ(radToDeg(1), float(1.0 / 0.017453293));
    // Both ends of the interval are excluded.
    EXPECT_TRUE(isStrictlyBetween(1, 0, 2));
    EXPECT_FALSE(isStrictlyBetween(0, 0, 2));
    EXPECT_FALSE(isStrictlyBetween(2, 0, 2));
}

TEST(LineSegmentTest, Measures)
{
    const LineSegment s(Vec2(1, 1), Vec2(4, 5));
    EXPECT_FLOAT_EQ(s.length(), 5);
    EXPECT_EQ(s.direction(), Vec2(3, 4) / 5.0f);
    // pointAt walks a distance along the direction from p1 and is not clamped to the segment, so
    // 10 units from (1,1) reach (7,9).
    EXPECT_NEAR(s.pointAt(10).x, 7, 1e-5);
    EXPECT_NEAR(s.pointAt(10).y, 9, 1e-5);

    const LineSegment h(Vec2(1, 0), Vec2(3, 0));
    EXPECT_FLOAT_EQ(h.projectedLength(Vec2(0, 7)), -1); // signed: behind p1
    // footPoint drops the point perpendicularly onto the line through the segment.
    EXPECT_EQ(h.footPoint(Vec2(2.5f, -3)), Vec2(2.5f, 0));
    EXPECT_FLOAT_EQ(LineSegment::cross(Vec2(1, 0), Vec2(0, 1)), 1);

    EXPECT_EQ(LineSegment().direction(), Vec2(0, 0)); // zero length: no NaN
}

TEST(LineSegmentTest, Intersects)
{
    struct Row { const char* name; LineSegment a; LineSegment b; bool crosses; };
    const Row rows[] = {
        {"cross", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true},
        {"touching ends", {{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, true},
        {"T touch", {{0, 0}, {2, 0}}, {{1, 0}, {1, 1}}, true},
        {"apart", {{0, 0}, {1, 0}}, {{2, 1}, {3, -1}}, false},
        {"parallel", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, false},
        {"collinear overlapping", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, true},
        {"collinear touching", {{0, 0}, {1, 0}}, {{1, 0}, {3, 0}}, true},
        {"collinear vertical overlapping", {{0, 0}, {0, 2}}, {{0, 1}, {0, 3}}, true},
        // Collinear but far apart: the extents on the common line must overlap.
        {"collinear apart", {{0, 0}, {1, 0}}, {{5, 0}, {6, 0}}, false},
        {"collinear vertical apart", {{0, 0}, {0, 1}}, {{0, 5}, {0, 6}}, false},
        {"collinear diagonal apart", {{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}, false},
        {"points apart on a vertical line", {{0, 0}, {0, 0}}, {{0, 1}, {0, 1}}, false},
        {"same point", {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, true},
    };
    for (const Row& row : rows) {
        // Each pair is checked in both orders, so the result must not depend on which segment
        // asks.
        EXPECT_EQ(row.a.intersects(row.b), row.crosses) << row.name;
        EXPECT_EQ(row.b.intersects(row.a), row.crosses) << row.name << " (swapped)";
    }
}

TEST(BoundingBox2DTest, EmptyBoxAndExtend)
{
    BoundingBox2D box;
    EXPECT_TRUE(box.isEmpty());
    // An empty box has its min (2,2) above its max (-2,-2).
    EXPECT_EQ(box.min, Vec2(2, 2));
    EXPECT_EQ(box.max, Vec2(-2, -2));

    // The first extend on an empty box replaces both corners with the point.
    box.extend(Vec2(1, 3));
    EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(box.min, Vec2(1, 3));
    EXPECT_EQ(box.max, Vec2(1, 3));
    EXPECT_FALSE(box.contains(Vec2(1, 3))); // strict: a single point contains nothing

    box.extend(-1, 5);
    EXPECT_EQ(box.min, Vec2(-1, 3));
    EXPECT_EQ(box.max, Vec2(1, 5));

    // Only x decides emptiness.
    EXPECT_FALSE(BoundingBox2D(Vec2(0, 5), Vec2(1, 0)).isEmpty());
}

TEST(BoundingBox2DTest, IncludeHasNoEmptyRule)
{
    BoundingBox2D included;
    // include only takes the min and max with the current corners: from min (2,2) and max (-2,-2),
    // the point (0,0) yields (0,0) for both.
    included.include(Vec2(0, 0));
    EXPECT_EQ(included.min, Vec2(0, 0));
    EXPECT_EQ(included.max, Vec2(0, 0));

    BoundingBox2D extended;
    extended.include(Vec2(3, 3));
    EXPECT_EQ(extended.min, Vec2(2, 2)); // the empty corners take part
    EXPECT_EQ(extended.max, Vec2(3, 3));

    BoundingBox2D viaExtend;
    viaExtend.extend(Vec2(3, 3));
    // extend, unlike include, starts over from the point when the box is empty.
    EXPECT_EQ(viaExtend.min, Vec2(3, 3));
}

TEST(BoundingBox2DTest, ContainsIsStrict)
{
    const BoundingBox2D box(Vec2(0, 0), Vec2(2, 1));
    struct Row { Vec2 p; bool inside; };
    const Row rows[] = {
        {{1, 0.5f}, true},
        {{0, 0.5f}, false}, {{2, 0.5f}, false}, {{1, 0}, false}, {{1, 1}, false}, {{0, 0}, false},
        {{3, 0.5f}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(box.contains(row.p), row.inside) << row.p.x << "," << row.p.y;
}

TEST(BoundingBox2DTest, DerivedBoxes)
{
    BoundingBox2D box(Vec2(0, 0), Vec2(2, 1));
    EXPECT_EQ(box.size(), Vec2(2, 1));
    EXPECT_EQ(box.diagonal(), Vec2(2, 1));
    // scaled multiplies both corners, so the max (2,1) becomes (4,2).
    EXPECT_EQ(box.scaled(2).max, Vec2(4, 2));
    EXPECT_EQ(box.translated(Vec2(1, 1)).min, Vec2(1, 1));
    const auto c = box.corners();
    // Corners come in this order: min, then max in x, then max in y, then max.
    EXPECT_EQ(c[0], Vec2(0, 0));
    EXPECT_EQ(c[1], Vec2(2, 0));
    EXPECT_EQ(c[2], Vec2(0, 1));
    EXPECT_EQ(c[3], Vec2(2, 1));

    // unite keeps the smaller min and the larger max of the two boxes.
    box.unite(BoundingBox2D(Vec2(-1, 3), Vec2(0, 4)));
    EXPECT_EQ(box.min, Vec2(-1, 0));
    EXPECT_EQ(box.max, Vec2(2, 4));
}

TEST(OrientedBox2DTest, DefaultContainsNothing)
{
    const OrientedBox2D box;
    EXPECT_FALSE(box.contains(Vec2(0, 0)));
    EXPECT_FALSE(box.contains(Vec2(1, 1)));
}

TEST(OrientedBox2DTest, FrameCornersAndContains)
{
    // 2 by 1 box whose width runs along +y, origin (10, 0).
    const OrientedBox2D box(Vec2(0, 0), Vec2(2, 1), Vec2(0, 5), Vec2(10, 0));
    EXPECT_EQ(box.axis, Vec2(0, 1)); // normalised by the constructor
    const auto c = box.corners();
    // Local x runs along the axis (0,1) and local y along its perpendicular (-1,0), starting from
    // the origin (10,0). So local (2,1) is (10,0) plus (0,2) plus (-1,0), which is (9,2).
    EXPECT_EQ(c[0], Vec2(10, 0));
    EXPECT_EQ(c[1], Vec2(10, 2));
    EXPECT_EQ(c[2], Vec2(9, 0));
    EXPECT_EQ(c[3], Vec2(9, 2));

    EXPECT_TRUE(box.contains(Vec2(9.5f, 1)));
    EXPECT_FALSE(box.contains(Vec2(10, 1))); // on the border
    EXPECT_FALSE(box.contains(Vec2(9.5f, 2)));
    EXPECT_FALSE(box.contains(Vec2(10.5f, 1)));

    // The bounding box is the min and max taken over the four corners.
    const BoundingBox2D bounds = box.boundingBox();
    EXPECT_EQ(bounds.min, Vec2(9, 0));
    EXPECT_EQ(bounds.max, Vec2(10, 2));
}

TEST(OrientedBox2DTest, IntersectsBox)
{
    const BoundingBox2D band(Vec2(0, 0), Vec2(4, 4));
    // With s, the vector (s,s) is a unit axis at 45 degrees.
    const float s = std::sqrt(0.5f);
    struct Row { const char* name; OrientedBox2D box; bool overlaps; };
    const Row rows[] = {
        {"a corner inside the band", {{0, 0}, {2, 2}, {1, 0}, {3, 3}}, true},
        {"the band inside the box", {{-10, -10}, {10, 10}, {1, 0}, {2, 2}}, true},
        // A thin diagonal bar crossing the band with no corner inside either.
        {"edges cross only", {{-10, -0.1f}, {10, 0.1f}, {s, s}, {2, 2}}, true},
        {"sharing an edge", {{4, 0}, {6, 4}, {1, 0}, {0, 0}}, true},
        {"disjoint", {{0, 0}, {1, 1}, {1, 0}, {6, 6}}, false},
        // Top edge on the band's top line, far to the right: not an overlap.
        {"collinear edge far away", {{0, 0}, {1, 0.5f}, {1, 0}, {9, 0}}, false},
    };
    // The box spanning x 4 to 6 touches the band only along x = 4 and still counts as overlapping.
    // The last row's edge lies on the band's line y = 0 but spans x 9 to 10, so it does not
    // overlap.
    for (const Row& row : rows)
        EXPECT_EQ(row.box.intersects(band), row.overlaps) << row.name;
}

} // namespace
