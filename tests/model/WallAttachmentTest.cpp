/*
 * Tests for doors and windows set into walls, built on PlanFixture's walls, document, scene index
 * and event trace. They trace how a point or a number given to an opening becomes its stored
 * distance along the wall, and how its width is clamped to what is left of the wall past that
 * distance. They also cover how a door's outline grows with its kind and side and a window's with
 * its offset, and how kind and side step for any stored int. Attaching, detaching and destroying
 * must keep the wall's list, the signals and the scene index in step.
 */
#include "PlanFixture.h"

#include "model/HomeDoor.h"
#include "model/HomeWindow.h"

#include <cmath>
#include <limits>

using namespace plantest;

namespace {

// The outline depth on each side of the wall line is half the wall thickness plus this margin;
// with a 0.2 wall that is 0.1 + 1/14.
const float margin = 1.0f / 14;

class WallAttachmentTest : public PlanFixture
{
protected:
    // The placement tool keeps the default width; other widths go through the clamp.
    HomeDoor* doorIn(HomeWall* wall, float width = 0.8f)
    {
        auto* door = new HomeDoor();
        wall->addAttachment(door);
        // Only a width other than the default goes through setWidth and its clamp, so calls with
        // the default width leave the door as the placement tool does.
        if (width != door->width())
            door->setWidth(width);
        return door;
    }
};

TEST_F(WallAttachmentTest, MovingAlongTheWallKeepsTheOpeningBetweenItsEnds)
{
    const struct
    {
        const char* name;
        float wallLength;
        // The foot of the point on the wall's line, measured from position1 in the wall's own
        // direction, so it is negative before position1.
        float projected; // distance of the point's foot from position1
        // Expected distance: the foot clamped to wall length minus door width. Example: 2.5 on a 3
        // m wall gives 3 - 0.8 = 2.2. When the wall is shorter than the door, this is negative:
        // 0.5 - 0.8 = -0.3.
        float stored;
        // False only when the foot lies before position1; the door then keeps its distance of 0.
        bool accepted;
    } cases[] = {
        {"inside", 3, 1.0f, 1.0f, true},
        {"past the far end", 3, 2.5f, 3 - 0.8f, true},
        {"before position1", 3, -1.0f, 0.0f, false},
        {"wall shorter than the door", 0.5f, 0.2f, 0.5f - 0.8f, true},
        {"shorter wall, before position1", 0.5f, -0.2f, 0.0f, false},
    };
    // Each case runs once on a wall running right from (0,1) and once on a wall running left from
    // (10,1), so distances must be taken along the wall's axis and not along world x.
    for (bool reversed : {false, true}) {
        for (const auto& c : cases) {
            const Vec2 start = reversed ? Vec2(10, 1) : Vec2(0, 1);
            const Vec2 u = reversed ? Vec2(-1, 0) : Vec2(1, 0);
            HomeWall* wall = addWall(start, start + u * c.wallLength, HomeWall::Horizontal);
            HomeDoor* door = doorIn(wall, 0.8f);
            // The point sits 0.3 m off the wall line, so only its foot on the line may count.
            const Vec2 point = start + u * c.projected + Vec2(0, 0.3f);
            EXPECT_EQ(door->setPosition(point), c.accepted) << c.name;
            EXPECT_FLOAT_EQ(door->positionAlongWall(), c.stored) << c.name << (reversed ? " reversed" : "");
            const Vec2 at = door->position();
            EXPECT_NEAR(at.x, (start + u * c.stored).x, 1e-5) << c.name;
            // The door stays exactly on the wall line at y = 1, not at the point's y.
            EXPECT_EQ(at.y, 1.0f) << c.name;
            EXPECT_EQ(door->axis(), u);
            // Clearing the document between cases leaves a single wall in each run.
            document()->clear();
        }
    }
}

// On a 3 m wall with the door at 1, 2 m are left. A width of 5 is cut to 2, -1 is raised to 0, and
// 1.5 is kept.
TEST_F(WallAttachmentTest, WidthIsClampedToTheRestOfTheWall)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    HomeDoor* door = doorIn(wall, 0.8f);
    door->setPosition(1.0f);
    const struct
    {
        float asked;
        float stored;
    } cases[] = {{5, 2}, {-1, 0}, {1.5f, 1.5f}};
    for (const auto& c : cases) {
        door->setSize(Vec2(c.asked, 9));
        EXPECT_EQ(door->width(), c.stored) << c.asked;
        // The size asked had 9 as its second part, yet size reports 1, so setSize takes only the
        // width.
        EXPECT_EQ(door->size(), Vec2(c.stored, 1));
    }
    // At 4 on a 3 m wall the room left is -1, so the width is held at 0.
    door->setPosition(4.0f); // beyond the end, as a shortened wall can leave it
    door->setWidth(0.5f);
    EXPECT_EQ(door->width(), 0.0f) << "no room left, and never a negative width";
    // A zero-width door is not hit even at its own position, and its outline stays finite.
    EXPECT_EQ(door->hitTest(4, 0), nullptr);
    EXPECT_TRUE(std::isfinite(door->outline().boundingBox().min.x));
}

// One rule for the panel's position field and for the placement tool: an opening never
// starts before the wall's first end and never ends past its second when it fits; one
// wider than its wall starts at the first end.
TEST_F(WallAttachmentTest, APositionWithinTheWallKeepsTheWholeOpeningInside)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    HomeDoor* door = doorIn(wall, 0.8f);
    const struct
    {
        float asked;
        float width;
        float kept;
    } cases[] = {
        {1.0f, 0.8f, 1.0f},
        {2.2f, 0.8f, 2.2f}, // ends at the wall's end
        {5.0f, 0.8f, 2.2f},
        {-1.0f, 0.8f, 0.0f},
        {1.0f, 3.0f, 0.0f}, // as wide as the wall
        {1.0f, 3.5f, 0.0f}, // wider than the wall
        {-1.0f, 3.5f, 0.0f},
    };
    for (const auto& c : cases) {
        // restoreSize sets each case's width before the position is asked for.
        door->restoreSize(Vec2(c.width, 1));
        // positionWithinWall only reports the kept distance. Example: 5.0 at width 0.8 on a 3 m
        // wall gives 3 - 0.8 = 2.2, and any width of 3 or more gives 0.
        EXPECT_FLOAT_EQ(door->positionWithinWall(c.asked), c.kept) << c.asked << " at width " << c.width;
        door->setPosition(c.asked);
        // The raw distance from setPosition(float) is then pulled in by keepInWall, which must
        // land on the same value that positionWithinWall reported.
        door->keepInWall();
        EXPECT_FLOAT_EQ(door->positionAlongWall(), c.kept) << "kept in the wall: " << c.asked << " at width " << c.width;
    }
}

TEST_F(WallAttachmentTest, DoorOutlineCoversTheSwingOfEveryKindAndSide)
{
    const float w = 0.9f;
    // With the 0.2 wall the depth is 0.1 + 1/14, about 0.171. Cases not listed as reaching further
    // use this depth on both sides.
    const float depth = 0.1f + margin; // half the 0.2 wall plus the grab margin
    const struct
    {
        int doorType;
        int openType;
        Vec2 min;
        Vec2 max;
    } cases[] = {
        {0, 0, Vec2(0, -w), Vec2(w, depth)},
        {0, 1, Vec2(0, -w), Vec2(w, depth)},
        {0, 2, Vec2(0, -depth), Vec2(w, w)},
        {0, 3, Vec2(0, -depth), Vec2(w, w)},
        {1, 0, Vec2(0, -w / 2), Vec2(w, depth)},
        {1, 1, Vec2(0, -w / 2), Vec2(w, depth)},
        {1, 2, Vec2(0, -depth), Vec2(w, w / 2)},
        {1, 3, Vec2(0, -depth), Vec2(w, w / 2)},
        {2, 0, Vec2(0, -depth), Vec2(w, depth)},
        {3, 2, Vec2(0, -depth), Vec2(w, depth)},
        {0, 4, Vec2(0, -depth), Vec2(w, depth)},
        {7, 0, Vec2(0, -depth), Vec2(w, depth)},
    };
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal, 0.2f);
    HomeDoor* door = doorIn(wall, w);
    door->setPosition(1.0f);
    for (const auto& c : cases) {
        door->setDoorType(c.doorType);
        door->setOpenType(c.openType);
        const OrientedBox2D box = door->outline();
        const std::string name = std::to_string(c.doorType) + "/" + std::to_string(c.openType);
        EXPECT_FLOAT_EQ(box.localMin.x, c.min.x) << name;
        EXPECT_FLOAT_EQ(box.localMin.y, c.min.y) << name;
        EXPECT_FLOAT_EQ(box.localMax.x, c.max.x) << name;
        EXPECT_FLOAT_EQ(box.localMax.y, c.max.y) << name;
        // The local box starts at the door's first edge, 1 m along a wall that starts at the
        // origin.
        EXPECT_EQ(box.origin, Vec2(1, 0)) << name;
    }
    // A swing door opening to +y reaches 0.9 m into that side in the world too.
    door->setDoorType(0);
    door->setOpenType(2);
    // On a horizontal wall, local y maps to world y, so the world bounding box also reaches 0.9.
    EXPECT_FLOAT_EQ(door->outline().boundingBox().max.y, 0.9f);
}

TEST_F(WallAttachmentTest, WindowOutlineCoversABayAndFollowsTheBodyOffset)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal, 0.2f);
    // With a wall offset of 0.05, each case expects the window's origin at y = -0.05.
    wall->setOffset(0.05f);
    auto* window = new HomeWindow();
    wall->addAttachment(window);
    window->setPosition(1.0f);
    const float depth = 0.1f + margin;
    const struct
    {
        float offset;
        float minY;
        float maxY;
    } cases[] = {{0, -depth, depth}, {-0.2f, -depth, 0.2f}, {0.5f, -0.5f, depth}};
    for (const auto& c : cases) {
        window->setOffset(c.offset);
        const OrientedBox2D box = window->outline();
        EXPECT_FLOAT_EQ(box.localMin.y, c.minY) << c.offset;
        EXPECT_FLOAT_EQ(box.localMax.y, c.maxY) << c.offset;
        // The box is as long as the window's default width of 1.5.
        EXPECT_FLOAT_EQ(box.localMax.x, 1.5f);
        EXPECT_EQ(box.origin, Vec2(1, -0.05f)) << "on the body's middle line";
    }
}

TEST_F(WallAttachmentTest, DoorKindAndSideCycles)
{
    const struct
    {
        int doorType;
        int openType;
        int nextOpen;
        int nextKind;
    } cases[] = {{0, 3, 0, 1}, {1, 3, 1, 2}, {1, 0, 2, 2}, {2, 1, 2, 3}, {3, 2, 0, 0}};
    for (const auto& c : cases) {
        auto* door = new HomeDoor();
        door->setDoorType(c.doorType);
        door->setOpenType(c.openType);
        // The side is stepped first, while the door still has its stored kind; the kind is stepped
        // only after that.
        door->nextOpenType();
        EXPECT_EQ(door->openType(), c.nextOpen) << c.doorType << "/" << c.openType;
        door->cycleDoorType();
        EXPECT_EQ(door->doorType(), c.nextKind);
        // These doors never join a wall, so destroy is the only call that ends them.
        door->destroy();
    }
}

TEST_F(WallAttachmentTest, DoorCyclesStayWithinZeroToThreeForAnyStoredValue)
{
    // A file may hold any int; stepping wraps it like the values 0 to 3 wrap.
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    const struct
    {
        int doorType;
        int openType;
        int nextOpen;
        int nextKind;
    } cases[] = {
        {0, most, 0, 1},
        {1, most, 1, 2}, // side only: two steps past 3
        {most, least, 1, 0},
        {least, -1, 0, 1},
        {-1, -3, 2, 0},
        {-3, -2, 3, 2},
        {5, 6, 3, 2}, // above 3: the same steps as before
    };
    for (const auto& c : cases) {
        auto* door = new HomeDoor();
        door->setDoorType(c.doorType);
        door->setOpenType(c.openType);
        door->nextOpenType();
        EXPECT_EQ(door->openType(), c.nextOpen) << c.doorType << "/" << c.openType;
        door->cycleDoorType();
        EXPECT_EQ(door->doorType(), c.nextKind) << c.doorType;
        door->destroy();
    }
}

TEST_F(WallAttachmentTest, InterfacesAndDefaults)
{
    auto* door = new HomeDoor();
    auto* window = new HomeWindow();
    // Default widths: 0.8 for a door and 1.5 for a window. A door that has not been placed stands
    // at distance 0.
    EXPECT_EQ(door->width(), 0.8f);
    EXPECT_EQ(window->width(), 1.5f);
    EXPECT_EQ(door->positionAlongWall(), 0.0f);
    for (WallAttachment* a : {static_cast<WallAttachment*>(door), static_cast<WallAttachment*>(window)}) {
        EXPECT_EQ(entityInterface<IMovableEntity>(a), static_cast<IMovableEntity*>(a));
        EXPECT_EQ(entityInterface<IResizableEntity>(a), static_cast<IResizableEntity*>(a));
        // For both kinds, numbers 0 and 1 give the same pointer, and numbers 2 and 3 give none.
        EXPECT_EQ(a->queryInterface(0), a->queryInterface(1));
        EXPECT_EQ(a->queryInterface(2), nullptr);
        EXPECT_EQ(a->queryInterface(3), nullptr);
        EXPECT_EQ(a->resizeMode(), 0);
    }
    EXPECT_EQ(door->zValue(), 2.0f);
    door->destroy();
    window->destroy();
}

TEST_F(WallAttachmentTest, WithoutAWallNothingIsDereferenced)
{
    auto* door = new HomeDoor();
    EXPECT_EQ(door->position(), Vec2());
    EXPECT_FALSE(door->setPosition(Vec2(1, 1)));
    // With no wall, the door reports the zero vector as its position and unitX as its axis,
    // refuses a point, and bounds its width only below by 0.
    EXPECT_EQ(door->axis(), Vec2::unitX);
    door->setWidth(-2);
    EXPECT_EQ(door->width(), 0.0f);
    door->setWidth(2);
    EXPECT_EQ(door->width(), 2.0f);
    EXPECT_EQ(door->hitTest(0, 0), nullptr);
    // Detaching a door that has no wall must leave it intact, so destroy still works.
    door->detachFromWall();
    door->destroy();
}

TEST_F(WallAttachmentTest, DestroyLeavesTheWallAndTellsDetachedFirst)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeDoor* door = doorIn(wall, 0.8f);
    HomeDoor* other = doorIn(wall, 0.8f);
    door->detached.connectFunction([this](WallAttachment*, HomeWall*) { trace.add("detached"); });
    door->destroyed.connectFunction([this](EntityBase*) { trace.add("destroyed"); });
    door->destroy();
    // Handlers see detached before destroyed, so they can still reach the wall while the door's
    // teardown has not yet run.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"detached", "destroyed"}));
    // Only the destroyed door leaves the wall's list; the other door stays.
    EXPECT_EQ(wall->attachments(), std::vector<WallAttachment*>{other});
    EXPECT_FALSE(sceneIndex()->contains(door));
}

TEST_F(WallAttachmentTest, APreviewMovedBetweenWallsSitsInExactlyOne)
{
    HomeWall* first = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* second = addWall(Vec2(0, 2), Vec2(4, 2), HomeWall::Horizontal);
    std::vector<WallAttachment*> added;
    second->attachmentAdded.connectFunction([&](WallAttachment* a) { added.push_back(a); });
    auto* preview = new HomeWindow();
    preview->setTransient(true);
    first->addAttachment(preview);
    // A preview moved between walls is detached first, so the first wall's list is empty before
    // the second wall takes it.
    preview->detachFromWall();
    second->addAttachment(preview);
    EXPECT_TRUE(first->attachments().empty());
    EXPECT_EQ(second->attachments(), std::vector<WallAttachment*>{preview});
    EXPECT_EQ(preview->wall(), second);
    EXPECT_EQ(added, std::vector<WallAttachment*>{preview});
    EXPECT_TRUE(sceneIndex()->contains(preview));
    // Two walls and one preview: the scene index holds the preview once, not once per wall it
    // passed through.
    EXPECT_EQ(sceneIndex()->size(), 3u);
    auto* stranger = new HomeWindow();
    // Removing an attachment the wall does not hold leaves the wall's list as it was.
    second->removeAttachment(stranger); // not in the wall: nothing happens
    EXPECT_EQ(second->attachments().size(), 1u);
    stranger->destroy();
}

} // namespace
