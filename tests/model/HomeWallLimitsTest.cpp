/*
 * Checks HomeWall's geometric queries: which end a scene point picks, the drag mode an end allows,
 * body and face extents, and how far a wall or joint may move or slide between its neighbours.
 * Each test builds walls through the fixture's addWall and joins ends or bodies with
 * HomeWall::linkTo, where component 0 is the first end, 1 the second and 2 the body. It then
 * compares the query's outputs with values worked out from the coordinates. Several queries leave
 * their output parameters unwritten when they find nothing, so tests seed those outputs with
 * sentinel values and check that they survive.
 */
#include "PlanFixture.h"

#include <cfloat>

using namespace plantest;

namespace {

class HomeWallLimitsTest : public PlanFixture
{
};

TEST_F(HomeWallLimitsTest, ComponentAtIsStrictAndPrefersTheFirstEnd)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* stub = addWall(Vec2(0, 2), Vec2(0.05f, 2), HomeWall::Horizontal);
    const struct
    {
        HomeWall* wall;
        Vec2 point;
        // Expected result, with 999 meaning that neither end is hit.
        int component;
    } cases[] = {
        {wall, Vec2(0.1f, 0), 0},
        {wall, Vec2(10.0f / 70, 0), 999}, // exactly 10 scene units away
        {wall, Vec2(3.9f, 0.05f), 1},
        {wall, Vec2(2, 0), 999},
        {stub, Vec2(0.04f, 2), 0}, // near both ends: the first wins
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.wall->componentAt(c.point.x, c.point.y), c.component) << c.point.x << "," << c.point.y;
}

TEST_F(HomeWallLimitsTest, EndDragModeTable)
{
    HomeWall* horizontal = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* vertical = addWall(Vec2(0, 5), Vec2(0, 9), HomeWall::Vertical);
    HomeWall* lone = addWall(Vec2(10, 10), Vec2(12, 12), HomeWall::FreeAngle);
    HomeWall* onHorizontal = addWall(Vec2(4, 0), Vec2(6, 2), HomeWall::FreeAngle);
    // onHorizontal's first end sits on horizontal's second end.
    HomeWall::linkTo(onHorizontal, 0, horizontal, 1);
    HomeWall* locked = addWall(Vec2(0, 5), Vec2(-2, 3), HomeWall::FreeAngle);
    HomeWall::linkTo(locked, 0, vertical, 0);
    HomeWall* cross = addWall(Vec2(-3, 5), Vec2(0, 5), HomeWall::Horizontal);
    // locked's first end now meets both a vertical and a horizontal wall at (0, 5). That
    // combination is the row expected to give mode 0.
    HomeWall::linkTo(locked, 0, cross, 1);

    const struct
    {
        const char* name;
        HomeWall* wall;
        Vec2 point;
        // Mode 2 goes with horizontal walls and mode 3 with vertical walls; 0 comes back both away
        // from the ends and at a fully joined end.
        int mode;
        // -1 is the value the loop seeds, so the first row expects component to stay unwritten.
        int component;
    } cases[] = {
        {"away from the ends", horizontal, Vec2(2, 0), 0, -1},
        {"horizontal: along x", horizontal, Vec2(4, 0), 2, 1},
        {"vertical: along y", vertical, Vec2(0, 9), 3, 1},
        {"free, nothing joined", lone, Vec2(10, 10), 4, 0},
        {"free, joined to a horizontal", onHorizontal, Vec2(4, 0), 2, 0},
        {"free, meeting horizontal and vertical", locked, Vec2(0, 5), 0, 0},
    };
    for (const auto& c : cases) {
        // Seeded before each call so that the first row can show endDragMode leaves component
        // alone when no end is hit.
        int component = -1;
        EXPECT_EQ(c.wall->endDragMode(c.point.x, c.point.y, component), c.mode) << c.name;
        EXPECT_EQ(component, c.component) << c.name;
    }
}

TEST_F(HomeWallLimitsTest, SceneBodyRectAndHitBody)
{
    // The wall is drawn from x=1 back to x=0 with thickness 0.2. At the 70 units per model unit
    // used here, that is x 0..70 around y=140.
    HomeWall* horizontal = addWall(Vec2(1, 2), Vec2(0, 2), HomeWall::Horizontal, 0.2f);
    Vec2 min, max;
    horizontal->sceneBodyRect(min, max);
    // The rect is normalised to x 0..70 whatever the drawing direction. In y it reaches 127 below
    // and 152 above, so the two sides are not symmetric.
    EXPECT_EQ(min, Vec2(0, 140 - 7 - 6));
    EXPECT_EQ(max, Vec2(70, 140 + 7 + 5));
    // y=127 is the rect's own min, and hitBody excludes that border; one unit inside, at 128, it
    // hits.
    EXPECT_FALSE(horizontal->hitBody(35, 127, min, max)) << "border";
    EXPECT_TRUE(horizontal->hitBody(35, 128, min, max));

    HomeWall* vertical = addWall(Vec2(1, 0), Vec2(1, 2), HomeWall::Vertical, 0.2f);
    vertical->sceneBodyRect(min, max);
    EXPECT_EQ(min, Vec2(70 - 7 - 6, 0));
    EXPECT_EQ(max, Vec2(70 + 7 + 5, 140));

    HomeWall* free = addWall(Vec2(0, 0), Vec2(1, 1), HomeWall::FreeAngle);
    // Sentinels, so the test can see that a free-angle wall's hitBody misses and also leaves min
    // and max untouched.
    min = max = Vec2(-1, -1);
    EXPECT_FALSE(free->hitBody(35, 35, min, max));
    EXPECT_EQ(min, Vec2(-1, -1)) << "left as it was";
}

TEST_F(HomeWallLimitsTest, FacesMatchTheBodyInBothDrawingDirections)
{
    const struct
    {
        Vec2 p1;
        Vec2 p2;
        int direction;
        float lowFace;
        float highFace;
    } cases[] = {
        {Vec2(0, 1), Vec2(4, 1), HomeWall::Horizontal, 0.85f, 1.05f},
        {Vec2(4, 1), Vec2(0, 1), HomeWall::Horizontal, 0.95f, 1.15f},
        {Vec2(2, 0), Vec2(2, 3), HomeWall::Vertical, 1.95f, 2.15f},
        {Vec2(2, 3), Vec2(2, 0), HomeWall::Vertical, 1.85f, 2.05f},
    };
    for (const auto& c : cases) {
        HomeWall* wall = addWall(c.p1, c.p2, c.direction, 0.2f);
        wall->setOffset(0.05f);
        const bool horizontal = c.direction == HomeWall::Horizontal;
        const float low = horizontal ? wall->minFaceY() : wall->minFaceX();
        const float high = horizontal ? wall->maxFaceY() : wall->maxFaceX();
        EXPECT_FLOAT_EQ(low, c.lowFace);
        EXPECT_FLOAT_EQ(high, c.highFace);
        // The face getters must agree with the axis-aligned bounds of bodyBox to within 1e-6 in
        // all four drawing directions.
        const BoundingBox2D body = wall->bodyBox().boundingBox();
        EXPECT_NEAR(low, horizontal ? body.min.y : body.min.x, 1e-6);
        EXPECT_NEAR(high, horizontal ? body.max.y : body.max.x, 1e-6);
    }
}

TEST_F(HomeWallLimitsTest, MoveLimitsStopAtFarWallsOrFarEnds)
{
    // A vertical wall W between two horizontal walls, U-shaped.
    HomeWall* w = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
    HomeWall* h1 = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* h2 = addWall(Vec2(4, 3), Vec2(8, 3), HomeWall::Horizontal);
    HomeWall::linkTo(h1, 1, w, 0);
    HomeWall::linkTo(h2, 0, w, 1);

    float minX = -1, maxX = -1;
    bool hasMin = false, hasMax = false;
    // With only the two horizontal neighbours, the vertical wall w can slide in x from h1's far
    // end at 0 to h2's far end at 8.
    w->moveLimitsX(minX, maxX, hasMin, hasMax);
    EXPECT_TRUE(hasMin && hasMax);
    EXPECT_EQ(minX, 0.0f) << "the far end of h1";
    EXPECT_EQ(maxX, 8.0f);

    HomeWall* v1 = addWall(Vec2(0, 0), Vec2(0, 3), HomeWall::Vertical);
    HomeWall* v2 = addWall(Vec2(8, 3), Vec2(8, 6), HomeWall::Vertical);
    HomeWall::linkTo(v1, 0, h1, 0);
    HomeWall::linkTo(v2, 0, h2, 1);
    w->moveLimitsX(minX, maxX, hasMin, hasMax);
    // Once perpendicular walls stand at those far ends, the limits become their inner faces rather
    // than the end coordinates.
    EXPECT_FLOAT_EQ(minX, v1->maxFaceX());
    EXPECT_FLOAT_EQ(maxX, v2->minFaceX());

    // The same along y for a horizontal wall between two vertical ones.
    HomeWall* h = addWall(Vec2(20, 5), Vec2(24, 5), HomeWall::Horizontal);
    // up runs from h's first end down to y=1, so that far end bounds h from one side only. hasMax
    // stays false and maxY keeps its -1 seed.
    HomeWall* up = addWall(Vec2(20, 5), Vec2(20, 1), HomeWall::Vertical);
    HomeWall::linkTo(up, 0, h, 0);
    float minY = -1, maxY = -1;
    h->moveLimitsY(minY, maxY, hasMin, hasMax);
    EXPECT_TRUE(hasMin);
    EXPECT_FALSE(hasMax);
    EXPECT_EQ(minY, 1.0f);
    EXPECT_EQ(maxY, -1.0f) << "not written";

    HomeWall* alone = addWall(Vec2(30, 0), Vec2(30, 3), HomeWall::Vertical);
    alone->moveLimitsX(minX, maxX, hasMin, hasMax);
    EXPECT_FALSE(hasMin);
    EXPECT_FALSE(hasMax);
}

TEST_F(HomeWallLimitsTest, JointMoveLimitsTakeTheLastParallelWall)
{
    HomeWall* a = addWall(Vec2(0, 0), Vec2(2, 0), HomeWall::Horizontal);
    HomeWall* b = addWall(Vec2(2, 0), Vec2(5, 0), HomeWall::Horizontal);
    HomeWall* c = addWall(Vec2(2, 0), Vec2(7, 0), HomeWall::Horizontal);
    HomeWall* v = addWall(Vec2(2, 0), Vec2(2, 4), HomeWall::Vertical);
    HomeWall::linkTo(a, 1, b, 0);
    HomeWall::linkTo(a, 1, v, 0);
    // At a's second end, two horizontal walls reach x=5 (b) and x=7 (c), with the vertical v
    // between them in link order. c was linked last, and its far end 7 is the value reported.
    HomeWall::linkTo(a, 1, c, 0);
    bool found = false;
    float value = -1;
    a->jointMoveLimitsX(1, found, value);
    EXPECT_TRUE(found);
    EXPECT_EQ(value, 7.0f);

    found = false;
    value = -1;
    a->jointMoveLimitsX(0, found, value);
    EXPECT_FALSE(found);
    EXPECT_EQ(value, -1.0f) << "not written";

    // v's foot meets only horizontal walls, so a search for a vertical neighbour along y finds
    // nothing.
    v->jointMoveLimitsY(0, found, value);
    EXPECT_FALSE(found) << "no vertical wall at v's foot";
}

TEST_F(HomeWallLimitsTest, SlideLimitsFromTheHostsOfTJunctions)
{
    HomeWall* standing = addWall(Vec2(2, 0), Vec2(2, 3), HomeWall::Vertical);
    HomeWall* top = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* bottom = addWall(Vec2(5, 3), Vec2(1, 3), HomeWall::Horizontal);
    // standing's foot rests on top's body (x 0..4), and its head rests on bottom's body, which is
    // drawn from 5 to 1 and so spans x 1..5.
    HomeWall::linkTo(standing, 0, top, 2);
    HomeWall::linkTo(standing, 1, bottom, 2);

    // 999 names no particular end, so both hosts apply. The x limits are their overlap, 1..4, and
    // y is left at ±FLT_MAX.
    const BoundingBox2D whole = standing->slideLimits(999);
    EXPECT_EQ(whole.min, Vec2(1, -FLT_MAX));
    EXPECT_EQ(whole.max, Vec2(4, FLT_MAX));
    // Asking for the foot alone uses only top's span, 0..4.
    const BoundingBox2D foot = standing->slideLimits(0);
    EXPECT_EQ(foot.min, Vec2(0, -FLT_MAX));
    EXPECT_EQ(foot.max, Vec2(4, FLT_MAX));
    // top stands on nothing itself, so it gets the full ±Vec2::maxValue range.
    const BoundingBox2D none = top->slideLimits(999);
    EXPECT_EQ(none.min, -Vec2::maxValue) << "no T-junction of its own";
    EXPECT_EQ(none.max, Vec2::maxValue);
}

TEST_F(HomeWallLimitsTest, CornerJointBits)
{
    // Sentinel for the four outputs. Each expectation below requires it to survive unless the
    // matching bit is set.
    const float unset = -7;
    const struct
    {
        const char* name;
        // Each listed point is the far end of a wall that starts at (4, 0). It is horizontal when
        // the point's y is 0, otherwise vertical.
        std::vector<Vec2> others; // horizontal or vertical walls from (4, 0), joined by their end 0
        int bits;
    } cases[] = {
        {"corner turning to +y", {Vec2(4, 3)}, 1},
        {"corner turning to -y", {Vec2(4, -3)}, 2},
        {"wall continues and turns", {Vec2(8, 0), Vec2(4, 3)}, 8 | 1},
        {"walls on both sides", {Vec2(4, 3), Vec2(4, -3)}, 1 | 2},
        {"free end", {}, 0},
    };
    for (const auto& c : cases) {
        HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal, 0.2f);
        for (Vec2 end : c.others) {
            const int direction = end.y == 0 ? HomeWall::Horizontal : HomeWall::Vertical;
            // Thickness and offset depend on the side, 0.3/0.01 towards +y and 0.4/0.02 towards
            // -y. That lets each bit be matched to the output pair it fills: t1/o1 for bit 1 and
            // t2/o2 for bit 2.
            HomeWall* other = addWall(Vec2(4, 0), end, direction, end.y > 0 ? 0.3f : 0.4f);
            other->setOffset(end.y > 0 ? 0.01f : 0.02f);
            HomeWall::linkTo(other, 0, wall, 1);
        }
        float t1 = unset, t2 = unset, o1 = unset, o2 = unset;
        EXPECT_EQ(wall->cornerJoints(1, t1, t2, o1, o2), c.bits) << c.name;
        EXPECT_EQ(t1, (c.bits & 1) ? 0.3f : unset) << c.name;
        EXPECT_EQ(o1, (c.bits & 1) ? 0.01f : unset) << c.name;
        EXPECT_EQ(t2, (c.bits & 2) ? 0.4f : unset) << c.name;
        EXPECT_EQ(o2, (c.bits & 2) ? 0.02f : unset) << c.name;
        // Clearing the document between cases stops walls from an earlier case joining the next
        // one at (4, 0).
        document()->clear();
    }
}

// collectLinksAt follows bodies as written: from one foot it reaches every wall that
// stands anywhere on the same host, however far away. The corner bits and drag modes
// inherit that reach.
TEST_F(HomeWallLimitsTest, CollectLinksAtReachesThroughBodies)
{
    HomeWall* host = addWall(Vec2(0, 0), Vec2(10, 0), HomeWall::Horizontal);
    HomeWall* near = addWall(Vec2(2, 0), Vec2(2, 3), HomeWall::Vertical);
    HomeWall* far = addWall(Vec2(8, 0), Vec2(8, 3), HomeWall::Vertical);
    HomeWall* freeFoot = addWall(Vec2(5, 0), Vec2(6, 2), HomeWall::FreeAngle);
    HomeWall::linkTo(near, 0, host, 2);
    HomeWall::linkTo(far, 0, host, 2);
    HomeWall::linkTo(freeFoot, 0, host, 2);

    std::vector<WallLink*> links;
    near->collectLinksAt(0, links);
    std::vector<LinkRecord> reached;
    for (const WallLink* l : links)
        reached.emplace_back(l->selfComponent, l->target, l->targetComponent);
    EXPECT_EQ(reached, (std::vector<LinkRecord>{LinkRecord(0, host, 2), LinkRecord(2, far, 0),
                                                LinkRecord(2, freeFoot, 0)}));

    float t1, t2, o1, o2;
    // far is vertical like near, so once it is reached through the host's body it counts as a
    // straight continuation at near's foot.
    EXPECT_EQ(near->cornerJoints(0, t1, t2, o1, o2), 8) << "the far parallel wall counts as a continuation";
    int component = -1;
    // (5, 0) is freeFoot's first end. The vertical walls reached through the host lock it to mode
    // 0.
    EXPECT_EQ(freeFoot->endDragMode(5, 0, component), 0) << "locked by walls standing elsewhere on the host";
}

} // namespace
