/*
 * Tests how the document keeps its entity list in step with the scene index, the undo stack and
 * signals. Adding an entity announces it before indexing it, and destroying one removes it from
 * both. clear first destroys what the undo stack holds, then the rest in list order, without
 * neighbour redraws or command-stack signals. Further tests cover clears that add entities, take
 * entities along, or throw part way. The rest check entity collection, the contents rect,
 * per-layer z offsets and snapping boxes to walls.
 */
#include "PlanFixture.h"

#include "TestPlanEntity.h"

#include "model/CreateWallCommand.h"
#include "model/DeleteEntityCommand.h"
#include "model/MultipleCommand.h"

#include <algorithm>
#include <list>
#include <map>
#include <stdexcept>
#include <string>

using namespace plantest;

namespace {

class HomeDocumentTest : public PlanFixture
{
};

TEST_F(HomeDocumentTest, AddEntityAnnouncesThenIndexesAndForgetsOnDestroy)
{
    std::vector<HomeEntityBase*> announced;
    // Keeping the slot lets the test disconnect the lambda, which captures locals by reference,
    // before they go out of scope.
    auto slot = document()->entityAdded.connectFunction(
        [&](HomeDocument* doc, HomeEntityBase* e) {
            EXPECT_EQ(doc, document());
            EXPECT_FALSE(sceneIndex()->contains(e)) << "the scene hears of it before the index";
            announced.push_back(e);
        });
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    document()->entityAdded.disconnect(slot);

    EXPECT_EQ(announced, std::vector<HomeEntityBase*>{wall});
    EXPECT_EQ(document()->entities(), std::vector<HomeEntityBase*>{wall});
    EXPECT_TRUE(sceneIndex()->contains(wall));

    // Destroying the wall removes it from both the document list and the scene index.
    wall->destroy();
    EXPECT_TRUE(document()->entities().empty());
    EXPECT_FALSE(sceneIndex()->contains(wall));
}

TEST_F(HomeDocumentTest, ClearDestroysUndoneCreationThenEveryEntityWithoutChanged)
{
    HomeWall* kept = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    HomeWall* undone = addWall(Vec2(0, 0), Vec2(0, 3), HomeWall::Vertical);
    HomeWall::linkTo(kept, 0, undone, 0);
    // Pushing the creation and undoing it leaves the wall inactive but still listed, waiting for a
    // redo.
    commands()->push(new CreateWallCommand(undone));
    commands()->undo();
    ASSERT_FALSE(undone->isActive());

    std::vector<std::string> order;
    kept->destroyed.connectFunction([&](EntityBase*) { order.push_back("kept"); });
    undone->destroyed.connectFunction([&](EntityBase*) { order.push_back("undone"); });
    int changedSignals = 0;
    commands()->changed.connectFunction([&] { ++changedSignals; });

    document()->clear();

    // The undone wall goes first, then the rest. The redo stack ends empty and the command stack's
    // changed signal is never emitted.
    EXPECT_EQ(order, (std::vector<std::string>{"undone", "kept"}));
    EXPECT_TRUE(document()->entities().empty());
    EXPECT_EQ(sceneIndex()->size(), 0u);
    EXPECT_TRUE(commands()->redoCommands().empty());
    EXPECT_EQ(changedSignals, 0);
}

// A clear destroys every wall of a room, so no wall redraws its corners for a neighbour
// gone before it; a wall deleted alone still makes its neighbours redraw.
TEST_F(HomeDocumentTest, ClearRedrawsNoWallWhileOneWallGoingAloneRedrawsItsNeighbours)
{
    // The four corners form a closed 4 by 3 room, walking round it.
    const Vec2 corners[] = {Vec2(0, 0), Vec2(4, 0), Vec2(4, 3), Vec2(0, 3)};
    std::vector<HomeWall*> walls;
    for (int i = 0; i < 4; ++i) {
        const int direction = i % 2 == 0 ? HomeWall::Horizontal : HomeWall::Vertical;
        walls.push_back(addWall(corners[i], corners[(i + 1) % 4], direction));
    }
    // Each wall's end 1 is joined to the next wall's end 0, so walls[0] touches walls[1] and
    // walls[3].
    for (int i = 0; i < 4; ++i)
        HomeWall::linkTo(walls[i], 1, walls[(i + 1) % 4], 0);
    std::map<HomeWall*, int> redraws;
    for (HomeWall* wall : walls)
        wall->changed.connectFunction([&redraws, wall](HomeEntityBase*) { ++redraws[wall]; });

    // Destroying walls[0] alone redraws its two neighbours once each, and leaves walls[2], which
    // it does not touch, alone.
    walls[0]->destroy();
    EXPECT_EQ(redraws, (std::map<HomeWall*, int>{{walls[1], 1}, {walls[3], 1}})) << "the corners' other walls";

    redraws.clear();
    document()->clear();
    EXPECT_TRUE(redraws.empty()) << redraws.size() << " walls redrawn for neighbours the clear destroyed";
    EXPECT_TRUE(document()->entities().empty());
    EXPECT_EQ(sceneIndex()->size(), 0u);
}

// An entity that takes another listed one with it is destroyed once, and the clear goes
// on past the gap.
TEST_F(HomeDocumentTest, ClearDestroysAnEntityTakenAlongByAnotherOnlyOnce)
{
    HomeWall* first = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    HomeWall* taken = addWall(Vec2(0, 2), Vec2(3, 2), HomeWall::Horizontal);
    HomeWall* last = addWall(Vec2(0, 4), Vec2(3, 4), HomeWall::Horizontal);
    std::vector<std::string> order;
    first->destroyed.connectFunction([&](EntityBase*) {
        order.push_back("first");
        taken->destroy();
    });
    taken->destroyed.connectFunction([&](EntityBase*) { order.push_back("taken"); });
    last->destroyed.connectFunction([&](EntityBase*) { order.push_back("last"); });

    document()->clear();

    EXPECT_EQ(order, (std::vector<std::string>{"first", "taken", "last"}));
    EXPECT_TRUE(document()->entities().empty());
    EXPECT_EQ(sceneIndex()->size(), 0u);
}

// The undo stack lets go of the walls it deleted as the clear begins: each is forgotten
// as one of the clear's, wherever it stands in the list and in whatever order the step
// holds them, and no wall redraws its corners for a neighbour gone with the clear.
TEST_F(HomeDocumentTest, WallsTheUndoStackDeletedGoWithTheClearInAnyOrder)
{
    struct Row
    {
        const char* what;
        std::vector<std::size_t> deleted; // places in the list, in the step's order
    };
    const Row rows[] = {
        {"the first wall", {0}},
        {"a wall in the middle", {2}},
        {"the last wall", {4}},
        {"every wall in list order", {0, 1, 2, 3, 4}},
        {"every wall backwards", {4, 3, 2, 1, 0}},
        {"walls by turns", {3, 0, 4, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<HomeWall*> walls = addRoomAndStub();
        // The step is pushed before its deletions are added, and each deleted wall is deactivated
        // as a delete would do.
        auto* step = new MultipleCommand();
        commands()->push(step);
        for (std::size_t place : row.deleted) {
            step->add(new DeleteEntityCommand(walls[place]));
            walls[place]->setActive(false);
        }
        std::vector<HomeWall*> order;
        int outsideTheClear = 0;
        int redraws = 0;
        for (HomeWall* wall : walls) {
            wall->destroyed.connectFunction([&, wall](EntityBase*) {
                order.push_back(wall);
                // Counts any destroy that happens while the document is not clearing.
                outsideTheClear += document()->isClearing() ? 0 : 1;
            });
            wall->changed.connectFunction([&](HomeEntityBase*) { ++redraws; });
        }

        document()->clear();

        // For {3,0,4,1} the expected order is walls 3, 0, 4, 1, then 2.
        std::vector<HomeWall*> expected;
        for (std::size_t place : row.deleted)
            expected.push_back(walls[place]);
        for (HomeWall* wall : walls)
            if (std::find(expected.begin(), expected.end(), wall) == expected.end())
                expected.push_back(wall);
        EXPECT_EQ(order, expected) << "the stack's first, in its order, then the list's";
        EXPECT_EQ(outsideTheClear, 0);
        EXPECT_EQ(redraws, 0);
        EXPECT_TRUE(document()->entities().empty());
        EXPECT_EQ(sceneIndex()->size(), 0u);
    }
}

// An entity added while a clear runs is not one the clear destroys: it stays listed,
// and is forgotten when it goes, during the clear or after it.
TEST_F(HomeDocumentTest, AnEntityAddedWhileAClearRunsIsForgottenWhenItGoes)
{
    // Runs once with the added wall destroyed inside the clear and once with it destroyed
    // afterwards. In both runs, its removal must take it off the list.
    for (const bool goesInTheClear : {true, false}) {
        SCOPED_TRACE(goesInTheClear ? "destroyed in the clear" : "destroyed after it");
        HomeWall* first = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
        addWall(Vec2(0, 2), Vec2(3, 2), HomeWall::Horizontal);
        HomeWall* added = nullptr;
        first->destroyed.connectFunction([&](EntityBase*) {
            // The wall is added from the first wall's destroyed handler, which runs during the
            // clear.
            added = addWall(Vec2(0, 4), Vec2(3, 4), HomeWall::Horizontal);
            if (goesInTheClear)
                added->destroy();
        });

        document()->clear();

        if (goesInTheClear) {
            EXPECT_TRUE(document()->entities().empty());
            continue;
        }
        EXPECT_EQ(document()->entities(), std::vector<HomeEntityBase*>{added});
        added->destroy();
        EXPECT_TRUE(document()->entities().empty());
    }
}

// An entity whose going fails part way, as one whose clean-up throws.
class FailingEntity : public TestPlanEntity
{
public:
    void destroy() override
    {
        if (failing)
            throw std::runtime_error("cannot go");
        TestPlanEntity::destroy();
    }

    bool failing = true;
};

// A destroy that throws ends the clear with the document out of its clearing state, and
// every entity still there listed again, so that a later clear finishes the work.
TEST_F(HomeDocumentTest, AClearThatFailsPartWayLeavesTheDocumentAsUsual)
{
    HomeWall* first = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    auto* failing = new FailingEntity();
    document()->addEntity(failing);
    HomeWall* last = addWall(Vec2(0, 4), Vec2(3, 4), HomeWall::Horizontal);
    bool firstGone = false;
    first->destroyed.connectFunction([&](EntityBase*) { firstGone = true; });

    EXPECT_THROW(document()->clear(), std::runtime_error);
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(document()->isClearing());
    EXPECT_EQ(document()->entities(), (std::vector<HomeEntityBase*>{failing, last}));

    // A destroy outside any clear still removes the entity from the list.
    last->destroy();
    EXPECT_EQ(document()->entities(), std::vector<HomeEntityBase*>{failing}) << "one going alone is forgotten";
    failing->failing = false;
    document()->clear();
    EXPECT_TRUE(document()->entities().empty());
    EXPECT_EQ(sceneIndex()->size(), 0u);
}

// Collection skips inactive and transient entities and appends to the container without emptying
// it, in list order.
TEST_F(HomeDocumentTest, CollectSkipsInactiveAndTransientEntities)
{
    HomeWall* plain = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    HomeWall* drawing = addWall(Vec2(0, 1), Vec2(3, 1), HomeWall::Horizontal);
    drawing->setTransient(true);
    HomeWall* undone = addWall(Vec2(0, 2), Vec2(3, 2), HomeWall::Horizontal);
    undone->setActive(false);
    HomeWall* second = addWall(Vec2(0, 3), Vec2(3, 3), HomeWall::Horizontal);

    // The list starts with nullptr, which shows that collected entities are appended after what
    // the container already holds.
    std::list<HomeEntityBase*> list{nullptr};
    document()->collectEntities(list, 0);
    EXPECT_EQ(list, (std::list<HomeEntityBase*>{nullptr, plain, second})) << "appended, in list order";

    std::vector<HomeEntityBase*> walls;
    document()->collectEntitiesVector(walls, TypeHomeWall);
    EXPECT_EQ(walls, (std::vector<HomeEntityBase*>{plain, second}));
    walls.clear();
    // No text entities exist, so collecting that type yields nothing.
    document()->collectEntitiesVector(walls, TypeHomeText);
    EXPECT_TRUE(walls.empty());
}

// The contents rect covers only entities that are active and not transient. For the first wall it
// spans x 0 to 4 and y -margin to margin.
TEST_F(HomeDocumentTest, ContentsRectCoversWhatThePlanHolds)
{
    EXPECT_TRUE(document()->contentsRect().isEmpty());
    addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal, 0.2f);
    // Kept in the list for undo or drawn by a tool, but not in the plan.
    HomeWall* undone = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical, 0.2f);
    undone->setActive(false);
    HomeWall* drawing = addWall(Vec2(-2, 1), Vec2(-1, 1), HomeWall::Horizontal, 0.2f);
    drawing->setTransient(true);

    const BoundingBox2D box = document()->contentsRect();
    const float margin = 0.1f + 1.0f / 14;
    EXPECT_FLOAT_EQ(box.min.x, 0.0f);
    EXPECT_FLOAT_EQ(box.min.y, -margin);
    EXPECT_FLOAT_EQ(box.max.x, 4.0f);
    EXPECT_FLOAT_EQ(box.max.y, margin);

    undone->setActive(true);
    drawing->setTransient(false);
    // With both walls counted, the drawn wall pulls min x to -2 and the vertical wall at x 4 adds
    // the margin to max x.
    const BoundingBox2D all = document()->contentsRect();
    EXPECT_FLOAT_EQ(all.min.x, -2.0f);
    EXPECT_FLOAT_EQ(all.max.x, 4.0f + margin);
    EXPECT_FLOAT_EQ(all.max.y, 3.0f);
}

// maxZOffset and minZOffset count inactive entities on a layer. With no entity they return 0, and
// a negative maximum is kept rather than raised to 0.
TEST_F(HomeDocumentTest, ZOffsetLimitsPerDrawingLayer)
{
    EXPECT_EQ(document()->maxZOffset(TypeHomeWall), 0.0f) << "no entity on the layer";
    HomeWall* a = addWall(Vec2(0, 0), Vec2(1, 0), HomeWall::Horizontal);
    HomeWall* b = addWall(Vec2(0, 1), Vec2(1, 1), HomeWall::Horizontal);
    a->setZOffset(-0.5f);
    b->setZOffset(-0.25f);
    b->setActive(false);
    EXPECT_EQ(document()->maxZOffset(TypeHomeWall), -0.25f) << "inactive ones count, negatives kept";
    EXPECT_EQ(document()->minZOffset(TypeHomeWall), -0.5f);
    EXPECT_EQ(document()->maxZOffset(TypeHomeObject), 0.0f) << "another layer";
}

// One row of the snapping table: the box to move, whether snapToWalls should succeed, and the
// offset it should give.
struct SnapCase
{
    const char* name;
    BoundingBox2D box;
    bool snapped;
    Vec2 offset;
};

// A box snaps to a horizontal or vertical wall whose body face lies within the snapping range of
// its edge, provided their ranges overlap across the gap. A box touching the face, or 0.2 away,
// does not snap, and free-angle walls are ignored.
TEST_F(HomeDocumentTest, SnapToWallsTable)
{
    // Vertical wall x = 5, thickness 0.2: body x in [4.9, 5.1], y in [0, 4].
    HomeWall* vertical = addWall(Vec2(5, 0), Vec2(5, 4), HomeWall::Vertical, 0.2f);
    // Horizontal wall y = 10, body y in [9.9, 10.1], x in [0, 4].
    addWall(Vec2(0, 10), Vec2(4, 10), HomeWall::Horizontal, 0.2f);
    addWall(Vec2(20, 0), Vec2(24, 3), HomeWall::FreeAngle, 0.2f);
    const SnapCase cases[] = {
        {"0.1 left of the vertical wall", {Vec2(4, 1), Vec2(4.8f, 2)}, true, Vec2(4.9f - 4.8f, 0)},
        {"0.1 right of the vertical wall", {Vec2(5.2f, 1), Vec2(6, 2)}, true, Vec2(-(5.2f - 5.1f), 0)},
        {"gap of exactly 0", {Vec2(4, 1), Vec2(4.9f, 2)}, false, Vec2()},
        {"gap of 0.2 is out of range", {Vec2(4, 1), Vec2(4.7f, 2)}, false, Vec2()},
        {"y range beside the wall", {Vec2(4, 5), Vec2(4.8f, 6)}, false, Vec2()},
        {"0.1 above the horizontal wall", {Vec2(1, 9), Vec2(2, 9.8f)}, true, Vec2(0, 9.9f - 9.8f)},
        {"free-angle wall ignored", {Vec2(19, 1), Vec2(19.9f, 2)}, false, Vec2()},
    };
    for (const SnapCase& c : cases) {
        // The offset starts at (7,7), so the rows expecting a zero offset show that a failed snap
        // writes zero.
        Vec2 offset(7, 7);
        EXPECT_EQ(document()->snapToWalls(c.box, offset), c.snapped) << c.name;
        EXPECT_FLOAT_EQ(offset.x, c.offset.x) << c.name;
        EXPECT_FLOAT_EQ(offset.y, c.offset.y) << c.name;
    }

    // A wall set off its line reaches farther from its end points than half its thickness.
    HomeWall* offsetWall = addWall(Vec2(30, 0), Vec2(30, 4), HomeWall::Vertical, 0.2f);
    offsetWall->setOffset(0.3f);
    const BoundingBox2D body = offsetWall->bodyBox().boundingBox();
    Vec2 reached;
    EXPECT_TRUE(document()->snapToWalls(BoundingBox2D(Vec2(body.max.x + 0.19f, 1), Vec2(body.max.x + 1, 2)), reached))
        << "0.19 beside the far face of an offset wall";
    EXPECT_NEAR(reached.x, -0.19f, 1e-5f);
    EXPECT_TRUE(document()->snapToWalls(BoundingBox2D(Vec2(body.min.x - 1, 1), Vec2(body.min.x - 0.19f, 2)), reached))
        << "0.19 beside the near face";
    EXPECT_NEAR(reached.x, 0.19f, 1e-5f);
    offsetWall->setActive(false);

    // Once inactive, the wall at x 5 no longer attracts the box that snapped to it in the first
    // row.
    vertical->setActive(false);
    Vec2 offset;
    EXPECT_FALSE(document()->snapToWalls(BoundingBox2D(Vec2(4, 1), Vec2(4.8f, 2)), offset))
        << "a deleted or undone wall does not attract";
}

} // namespace
