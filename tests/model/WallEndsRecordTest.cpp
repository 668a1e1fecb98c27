#include "PlanFixture.h"

#include "model/WallEndsRecord.h"

using namespace plantest;

namespace {

class WallEndsRecordTest : public PlanFixture
{
};

// A record hears the walls whose ends change while its change runs, and only those.
TEST_F(WallEndsRecordTest, ARunKeepsTheEndsOfTheWallsItChanges)
{
    HomeWall* moved = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* rewritten = addWall(Vec2(0, 2), Vec2(4, 2), HomeWall::Horizontal);
    HomeWall* outside = addWall(Vec2(0, 4), Vec2(4, 4), HomeWall::Horizontal);
    WallEndsRecord record;
    outside->setPosition2(Vec2(5, 4));
    record.record([&] {
        moved->setPosition2(Vec2(5, 0));
        moved->setPosition2(Vec2(6, 0));
        rewritten->setEnds(rewritten->position1(), rewritten->position2());
    });
    outside->setPosition2(Vec2(6, 4));
    EXPECT_EQ(record.size(), 1u) << "a write of the same ends and a change outside the run are not kept";

    // A later run keeps what the wall had before the first.
    record.record([&] { moved->setPosition1(Vec2(1, 0)); });
    EXPECT_EQ(record.size(), 1u);
    record.swap();
    EXPECT_EQ(moved->position1(), Vec2(0, 0));
    EXPECT_EQ(moved->position2(), Vec2(4, 0));
    EXPECT_EQ(outside->position2(), Vec2(6, 4));
}

// A change made within another record's change belongs to both steps.
TEST_F(WallEndsRecordTest, ARunWithinAnotherIsHeardByBoth)
{
    HomeWall* first = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* second = addWall(Vec2(0, 2), Vec2(4, 2), HomeWall::Horizontal);
    WallEndsRecord outer;
    WallEndsRecord inner;
    outer.record([&] {
        first->setPosition2(Vec2(5, 0));
        inner.record([&] {
            second->setPosition2(Vec2(5, 2));
            // The inner record's own run, once more within it.
            inner.record([&] { second->setPosition2(Vec2(6, 2)); });
        });
    });
    second->setPosition2(Vec2(7, 2));
    EXPECT_EQ(outer.size(), 2u);
    EXPECT_EQ(inner.size(), 1u);
    inner.swap();
    EXPECT_EQ(second->position2(), Vec2(4, 2));
    inner.swap();
    outer.swap();
    EXPECT_EQ(first->position2(), Vec2(4, 0));
    EXPECT_EQ(second->position2(), Vec2(4, 2));
}

} // namespace
