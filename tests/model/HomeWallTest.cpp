/*
 * Checks HomeWall's lifecycle: initial defaults, what each setter changes and which signals it
 * emits in what order, outline hit testing, two-sided link records across linking, deactivation,
 * undo/redo and destruction, and how load-bearing and active state decide whether attached doors
 * and windows are visible. The fixture's trace gathers signal names into an ordered list, so most
 * tests compare that list exactly.
 */
#include "PlanFixture.h"

#include "model/DeleteEntityCommand.h"
#include "model/HomeDoor.h"
#include "model/HomeWindow.h"
#include "model/MultipleCommand.h"

#include <functional>

using namespace plantest;

namespace {

class HomeWallTest : public PlanFixture
{
protected:
    // Records the wall's own signals and those of its attachments.
    void watchWall(HomeWall* wall)
    {
        trace.watchChanged(wall, "wall");
        wall->directionChanged.connectFunction([this] { trace.add("wall.directionChanged"); });
        for (WallAttachment* a : wall->attachments()) {
            const std::string name = a->typeId() == TypeHomeDoor ? "door" : "window";
            trace.watchChanged(a, name);
            a->visibleChanged.connectFunction([this, name](bool v) { trace.add(name + ".visible=" + (v ? "1" : "0")); });
        }
    }
};

TEST_F(HomeWallTest, StartsDefined)
{
    HomeWall* wall = addWall(Vec2(1, 2), Vec2(5, 2), HomeWall::Horizontal);
    // Created directly rather than through addWall, so it carries pure constructor defaults and is
    // released with destroy at the end.
    auto* fresh = new HomeWall();
    EXPECT_EQ(fresh->direction(), HomeWall::FreeAngle);
    EXPECT_EQ(fresh->thickness(), 0.1f);
    EXPECT_FALSE(fresh->isHeavy());
    EXPECT_EQ(fresh->offset(), 0.0f);
    EXPECT_EQ(fresh->queryInterface(0), nullptr);
    EXPECT_EQ(wall->queryInterface(3), nullptr);
    fresh->destroy();
    // A default link uses 999 for both components, a null target and -1 as targetId, the same "no
    // component" value componentAt returns.
    const WallLink link;
    EXPECT_EQ(link.selfComponent, 999);
    EXPECT_EQ(link.target, nullptr);
    EXPECT_EQ(link.targetComponent, 999);
    EXPECT_EQ(link.targetId, -1);
}

TEST_F(HomeWallTest, SettersAndTheirSignals)
{
    struct Case
    {
        const char* name;
        std::function<void(HomeWall*)> change;
        Vec2 position1;
        Vec2 position2;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"horizontal keeps the second end on its line", [](HomeWall* w) { w->setPosition2(Vec2(5, 3)); },
         Vec2(1, 2), Vec2(5, 2), {"wall.changed"}},
        {"direction emits only directionChanged", [](HomeWall* w) { w->setDirection(HomeWall::Vertical); },
         Vec2(1, 2), Vec2(1, 2), {"wall.directionChanged"}},
        {"free direction leaves the end", [](HomeWall* w) { w->setDirection(HomeWall::FreeAngle); w->setPosition2(Vec2(5, 3)); },
         Vec2(1, 2), Vec2(5, 3), {"wall.directionChanged", "wall.changed"}},
        {"silent first end", [](HomeWall* w) { w->setPosition1(Vec2(0, 0), true); },
         Vec2(0, 0), Vec2(4, 2), {}},
        {"loud first end leaves the second", [](HomeWall* w) { w->setPosition1(Vec2(0, 7)); },
         Vec2(0, 7), Vec2(4, 2), {"wall.changed"}},
        {"thickness tells the openings too, in order", [](HomeWall* w) { w->setThickness(0.3f); },
         Vec2(1, 2), Vec2(4, 2), {"wall.changed", "door.changed", "window.changed"}},
        {"offset", [](HomeWall* w) { w->setOffset(0.05f); }, Vec2(1, 2), Vec2(4, 2), {"wall.changed"}},
        {"load-bearing hides the openings first",
         [](HomeWall* w) { w->setIsHeavy(true); }, Vec2(1, 2), Vec2(4, 2),
         {"door.visible=0", "window.visible=0", "wall.changed"}},
    };
    for (const Case& c : cases) {
        HomeWall* wall = addWall(Vec2(1, 2), Vec2(4, 2), HomeWall::Horizontal);
        wall->addAttachment(new HomeDoor());
        wall->addAttachment(new HomeWindow());
        // Clearing after the attachments are added keeps their setup signals out of the
        // comparison.
        trace.events.clear();
        watchWall(wall);
        c.change(wall);
        EXPECT_EQ(wall->position1(), c.position1) << c.name;
        EXPECT_EQ(wall->position2(), c.position2) << c.name;
        EXPECT_EQ(trace.events, c.events) << c.name;
        // Reset so that each case starts from a fresh wall at the same coordinates.
        document()->clear();
    }
}

TEST_F(HomeWallTest, OutlineHasAGrabMarginOnTheLongSidesOnly)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(0, 3), HomeWall::Vertical, 0.2f);
    wall->setOffset(0.05f);
    // Vertical wall drawn towards +y with thickness 0.2 and offset 0.05. In local coordinates x
    // runs along the length (0..3), and the thickness spans -0.15..0.05.
    const OrientedBox2D body = wall->bodyBox();
    EXPECT_FLOAT_EQ(body.localMin.y, -0.15f);
    EXPECT_FLOAT_EQ(body.localMax.y, 0.05f);
    EXPECT_FLOAT_EQ(body.localMax.x, 3.0f);
    const OrientedBox2D outline = wall->outline();
    // The outline widens only the thickness sides, by 1/14 each. The length keeps localMin.x at 0,
    // which is why a point just beyond the end misses.
    EXPECT_FLOAT_EQ(outline.localMin.y, -0.15f - 1.0f / 14);
    EXPECT_FLOAT_EQ(outline.localMax.y, 0.05f + 1.0f / 14);
    EXPECT_EQ(outline.localMin.x, 0.0f);
    // Drawn towards +y, a positive offset moves the body towards +x.
    EXPECT_EQ(wall->hitTest(0.14f, 1), wall);
    EXPECT_EQ(wall->hitTest(-0.14f, 1), nullptr);
    EXPECT_EQ(wall->hitTest(0, -0.01f), nullptr) << "no margin at the ends";
}

TEST_F(HomeWallTest, LinkToRecordsBothSidesAndTellsTheWallsAtAnEnd)
{
    HomeWall* a = addWall(Vec2(2, 0), Vec2(2, 3), HomeWall::Vertical);
    HomeWall* b = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    trace.watchChanged(a, "a");
    trace.watchChanged(b, "b");
    // Foot of a on the body of b. Both sides get a record, but only b emits changed.
    HomeWall::linkTo(a, 0, b, 2);
    EXPECT_EQ(linkRecords(a), std::vector<LinkRecord>{LinkRecord(0, b, 2)});
    EXPECT_EQ(linkRecords(b), std::vector<LinkRecord>{LinkRecord(2, a, 0)});
    EXPECT_EQ(trace.events, std::vector<std::string>{"b.changed"}) << "a body is not told";

    // A third wall at a's free end: a corner, told on both sides.
    HomeWall* c = addWall(Vec2(2, 3), Vec2(5, 3), HomeWall::Horizontal);
    trace.watchChanged(c, "c");
    trace.events.clear();
    // End meeting end: both walls are told, a before c.
    HomeWall::linkTo(c, 0, a, 1);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"a.changed", "c.changed"}));
    EXPECT_TRUE(a->isLinkedTo(c));
    // b and c share no record, although both are linked to a.
    EXPECT_FALSE(b->isLinkedTo(c));
}

TEST_F(HomeWallTest, DeactivationHidesTheJointsAndActivationRestoresThem)
{
    HomeWall* left = addWall(Vec2(0, 0), Vec2(0, 3), HomeWall::Vertical);
    HomeWall* middle = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* right = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
    HomeWall::linkTo(left, 0, middle, 0);
    HomeWall::linkTo(right, 0, middle, 1);
    HomeWall* other = addWall(Vec2(0, 5), Vec2(4, 5), HomeWall::Horizontal);
    HomeWall::linkTo(other, 0, left, 1);

    // Deactivation removes the neighbours' records of middle, while other's link to left's second
    // end survives.
    middle->setActive(false);
    EXPECT_EQ(linkRecords(left), std::vector<LinkRecord>{LinkRecord(1, other, 0)});
    EXPECT_TRUE(linkRecords(right).empty());
    EXPECT_EQ(linkRecords(middle).size(), 2u) << "the inactive wall keeps its own records";

    middle->setActive(true);
    // The restored record is appended, so it now comes after left's record of other.
    EXPECT_EQ(linkRecords(left), (std::vector<LinkRecord>{LinkRecord(1, other, 0), LinkRecord(0, middle, 0)}))
        << "restored at the end of the vector";
    EXPECT_EQ(linkRecords(right), std::vector<LinkRecord>{LinkRecord(0, middle, 1)});
}

TEST_F(HomeWallTest, TwoJoinedWallsDeletedTogetherAndRestoredTwiceKeepOneRecordPerSide)
{
    HomeWall* a = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* b = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
    HomeWall* c = addWall(Vec2(4, 3), Vec2(0, 3), HomeWall::Horizontal);
    HomeWall::linkTo(b, 0, a, 1);
    HomeWall::linkTo(c, 0, b, 1);

    auto* deletion = new MultipleCommand();
    // Each wall is deactivated before its delete command is built, and both commands go into one
    // MultipleCommand.
    for (HomeWall* w : {a, b}) {
        w->setActive(false);
        deletion->add(new DeleteEntityCommand(w));
    }
    commands()->push(deletion);
    // Two rounds show that repeated undo/redo neither duplicates nor loses records. After each
    // redo, c, the surviving neighbour, has none.
    for (int round = 0; round < 2; ++round) {
        commands()->undo();
        EXPECT_EQ(linkRecords(a), std::vector<LinkRecord>{LinkRecord(1, b, 0)}) << round;
        // b's record of a went with a and came back behind its record of c.
        EXPECT_EQ(linkRecords(b), (std::vector<LinkRecord>{LinkRecord(1, c, 0), LinkRecord(0, a, 1)})) << round;
        EXPECT_EQ(linkRecords(c), std::vector<LinkRecord>{LinkRecord(0, b, 1)}) << round;
        commands()->redo();
        EXPECT_TRUE(linkRecords(c).empty()) << round;
    }
    commands()->undo();
    // After a final undo, every record between the three walls must be matched by its mirror.
    EXPECT_TRUE(jointsSymmetric({a, b, c}));
}

TEST_F(HomeWallTest, LoadBearingWallKeepsItsOpeningsHiddenThroughReactivation)
{
    HomeWall* heavy = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    auto* door = new HomeDoor();
    heavy->addAttachment(door);
    // The heavy flag is set before the wall is cycled through inactive and active, and it must
    // keep the door hidden afterwards.
    heavy->setIsHeavy(true);
    heavy->setActive(false);
    heavy->setActive(true);
    EXPECT_FALSE(door->isVisible());

    HomeWall* light = addWall(Vec2(0, 2), Vec2(4, 2), HomeWall::Horizontal);
    auto* window = new HomeWindow();
    light->addAttachment(window);
    // A light wall hides its window only while inactive and shows it again on reactivation.
    light->setActive(false);
    EXPECT_FALSE(window->isVisible());
    light->setActive(true);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(HomeWallTest, ReapplyAttachmentStateAfterDirectWrites)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    wall->addAttachment(new HomeDoor());
    wall->addAttachment(new HomeWindow());
    wall->setIsHeavy(true);
    // What a property undo does: write the field, then ask the wall to re-apply.
    const PropertyDefinition* heavy = wall->classDefinition()->findProperty("isHeavy");
    // Writes the field through the property definition and bypasses setIsHeavy, so no visibility
    // change happens until reapplyAttachmentState is called.
    heavy->valueIn<bool>(static_cast<EntityBase*>(wall)) = false;
    trace.events.clear();
    watchWall(wall);
    wall->reapplyAttachmentState();
    // Each opening reports its visibility and then changed, before the next opening is handled.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"door.visible=1", "door.changed", "window.visible=1",
                                                      "window.changed"}));

    wall->setActive(false);
    wall->reapplyAttachmentState();
    EXPECT_FALSE(wall->attachments()[0]->isVisible()) << "an inactive wall keeps them hidden";
}

TEST_F(HomeWallTest, DestroyCascade)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    auto* door = new HomeDoor();
    auto* window = new HomeWindow();
    wall->addAttachment(door);
    wall->addAttachment(window);
    HomeWall* cornered = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
    HomeWall* standing = addWall(Vec2(2, 0), Vec2(2, 3), HomeWall::Vertical);
    HomeWall* host = addWall(Vec2(-1, 5), Vec2(-1, -5), HomeWall::Vertical);
    HomeWall::linkTo(cornered, 0, wall, 1);
    HomeWall::linkTo(standing, 0, wall, 2);
    // wall ends up with a corner at its second end, a wall standing on its body, and its own first
    // end on host's body.
    HomeWall::linkTo(wall, 0, host, 2);

    for (WallAttachment* a : {static_cast<WallAttachment*>(door), static_cast<WallAttachment*>(window)}) {
        const std::string name = a == door ? "door" : "window";
        // Every detached signal must name the wall being destroyed.
        a->detached.connectFunction([this, name, wall](WallAttachment*, HomeWall* from) {
            EXPECT_EQ(from, wall);
            trace.add(name + ".detached");
        });
        a->destroyed.connectFunction([this, name](EntityBase*) { trace.add(name + ".destroyed"); });
    }
    trace.watchChanged(cornered, "cornered");
    trace.watchChanged(standing, "standing");
    trace.watchChanged(host, "host");
    wall->destroy();

    // The host is told too, though its own corners stay: the walls standing on its body
    // drew theirs with the destroyed wall.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"cornered.changed", "standing.changed", "host.changed",
                                                      "door.detached", "door.destroyed", "window.detached",
                                                      "window.destroyed"}))
        << "every wall that held a record of it is told";
    EXPECT_TRUE(linkRecords(cornered).empty());
    EXPECT_TRUE(linkRecords(standing).empty());
    EXPECT_TRUE(linkRecords(host).empty());
    // Only the three neighbours remain in both the scene index and the document; wall and its two
    // openings are gone.
    EXPECT_EQ(sceneIndex()->size(), 3u);
    EXPECT_EQ(document()->entities().size(), 3u);
}

TEST_F(HomeWallTest, InactiveWallLosesItsRecordsToADestroyedNeighbour)
{
    HomeWall* a = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* b = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
    HomeWall::linkTo(a, 1, b, 0);
    // An inactive wall still keeps its own records, so destroying b has to remove a's record of b
    // as well.
    a->setActive(false);
    b->destroy();
    EXPECT_TRUE(linkRecords(a).empty());
    a->setActive(true); // nothing left to relink: must not touch b
    EXPECT_TRUE(linkRecords(a).empty());
}

} // namespace
