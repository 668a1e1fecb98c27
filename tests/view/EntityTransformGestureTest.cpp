/*
 * Tests that a resize or rotation drag, started by the fixture's simulated mouse on a selected
 * entity, ends exactly once and leaves the undo stack consistent however it is interrupted. The
 * main test runs one table of interruptions for both kinds of drag, snapshotting the entity's pose
 * at the press and at the interruption. Each row's check then compares the final pose and the done
 * and redo lists against those snapshots. Two smaller tests cover a middle-button release during a
 * rotation and a door change that only the stored values reveal.
 */
#include "view/TransformToolFixture.h"

#include "model/CreateEntityCommand.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "view/EntityTransformGesture.h"
#include "view/IObjectEditor.h"
#include "view/QGraphicsPixmapButton.h"

#include <QGraphicsRectItem>

#include <functional>

namespace {

// Snapshot of the three values a resize or rotation can change, taken before and after steps of a
// drag.
struct Pose
{
    Vec2 position;
    Vec2 size;
    float rotation;
    bool operator==(const Pose& o) const
    {
        // Exact float comparison, so any movement at all makes two poses differ and an undo must
        // restore every value exactly.
        return position == o.position && size == o.size && rotation == o.rotation;
    }
    bool operator!=(const Pose& o) const { return !(*this == o); }
};

Pose poseOf(HomeObject* object)
{
    return {object->position(), object->size(), object->rotation()};
}

} // namespace

// Whatever interrupts a resize or a rotation, the drag ends once, the entity is left
// either as the drag made it with one undo step or as it was at the press with none,
// and later steps of the mouse touch nothing.
class EntityTransformGestureTest : public TransformToolFixture
{
protected:
    // One row of the interruption table; a null check means the entity no longer exists, so only
    // the done count is checked after the release.
    struct Interruption
    {
        const char* name;
        // When true the creation is pushed as a command first, so undo and deletion have a step of
        // this entity to act on.
        bool creationOnStack;
        std::function<void(HomeObject*)> apply;
        // After the release, with the pose at the press and at the interruption.
        std::function<void(HomeObject*, const Pose&, const Pose&)> check;
    };

    QPointF startPixel(bool rotating) const
    {
        // A rotation starts on the rotate button and a resize on handle 1, so both drags share the
        // same pixel offsets below.
        return rotating ? pixelOfItem(rotator->rotateButton()) : handlePixel(1);
    }

    static void expectNoStepAndPressPose(HomeObject* object, const Pose& atPress)
    {
        EXPECT_EQ(poseOf(object), atPress);
        EXPECT_EQ(commands()->doneCommands().size(), 0u);
    }
};

TEST_F(EntityTransformGestureTest, InterruptedDragEndsCleanly)
{
    // Rows differ in whether the drag survives: the first two, the last two and clearing the
    // handlers end it, while undoing another entity's step lets it go on.
    const Interruption interruptions[] = {
        {"undo of its creation", true, [](HomeObject*) { commands()->undo(); },
         [](HomeObject* object, const Pose& atPress, const Pose&) {
             expectNoStepAndPressPose(object, atPress);
             EXPECT_FALSE(object->isActive());
             // Redo must bring the entity back with its press pose, which shows the drag recorded
             // nothing inside the undone creation.
             commands()->redo();
             EXPECT_TRUE(object->isActive());
             EXPECT_EQ(poseOf(object), atPress) << "redone as it was made";
         }},
        {"deleted", true, [](HomeObject*) { IObjectEditor::instance()->deleteSelection(); },
         [](HomeObject* object, const Pose& atPress, const Pose&) {
             EXPECT_EQ(poseOf(object), atPress);
             EXPECT_EQ(commands()->doneCommands().size(), 2u) << "creation and deletion";
             commands()->undo();
             EXPECT_TRUE(object->isActive());
             EXPECT_EQ(poseOf(object), atPress);
         }},
        {"undo of another entity's step", true,
         [](HomeObject*) {
             // The other entity's creation is pushed and undone, so the stack changes while this
             // entity is untouched.
             HomeObject* other = addObject(Vec2(1, 1), Vec2(0.5f, 0.5f));
             commands()->push(new CreateEntityCommand(other));
             commands()->undo();
         },
         [](HomeObject* object, const Pose& atPress, const Pose& atInterruption) {
             EXPECT_NE(poseOf(object), atInterruption) << "the drag went on";
             ASSERT_EQ(commands()->doneCommands().size(), 2u) << "creation and the drag";
             // The drag's step was pushed after that undo, so the other entity's undone creation
             // no longer waits to be redone.
             EXPECT_TRUE(commands()->redoCommands().empty());
             const Pose atRelease = poseOf(object);
             commands()->undo();
             EXPECT_EQ(poseOf(object), atPress);
             commands()->redo();
             EXPECT_EQ(poseOf(object), atRelease);
         }},
        {"tool left", true, [](HomeObject*) { viewService()->clearHandlers(); },
         [](HomeObject* object, const Pose& atPress, const Pose& atInterruption) {
             // Clearing the handlers ends the drag as if released at the interruption pose, so the
             // later move changes nothing.
             EXPECT_EQ(poseOf(object), atInterruption) << "later moves reach no tool";
             ASSERT_EQ(commands()->doneCommands().size(), 2u) << "ended as a release: creation and the drag";
             commands()->undo();
             EXPECT_EQ(poseOf(object), atPress);
             commands()->redo();
             EXPECT_EQ(poseOf(object), atInterruption);
         }},
        {"destroyed", false, [](HomeObject* object) { object->destroy(); }, nullptr},
        {"plan cleared", false, [](HomeObject*) { document()->clear(); }, nullptr},
    };
    // Every interruption is run for both a resize and a rotation, twelve cases in all.
    for (bool rotating : {false, true}) {
        for (const Interruption& interruption : interruptions) {
            const std::string what = std::string(rotating ? "rotate: " : "resize: ") + interruption.name;
            arm(selectTool.get());
            HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f), 20.0f);
            if (interruption.creationOnStack)
                commands()->push(new CreateEntityCommand(object));
            select(object);
            const Pose atPress = poseOf(object);
            // Cleared after the setup so only the start and end signals of this drag are recorded.
            transformStates.clear();

            const QPointF from = startPixel(rotating);
            pressAt(from);
            dragTo(from + QPointF(20, 25));
            // Without a change from the first move the rows could not tell a drag that went on
            // from one that stopped.
            ASSERT_NE(poseOf(object), atPress) << what;
            const Pose atInterruption = poseOf(object);
            interruption.apply(object);
            // This move and release come after the interruption, so rows that end the drag must
            // show no effect from them.
            dragTo(from + QPointF(40, 35));
            releaseAt(from + QPointF(40, 35));

            EXPECT_FALSE(resizer->isDragging() || rotator->isDragging()) << what;
            // Exactly one start and one end, whatever the interruption.
            EXPECT_EQ(transformStates, (std::vector<bool>{true, false})) << what;
            // Both the handle and the rotate button must be back at full opacity once the drag is
            // over.
            EXPECT_NEAR(resizer->handle(1)->brush().color().alphaF(), 1.0, 1e-3) << what;
            EXPECT_NEAR(rotator->rotateButton()->opacity(), 1.0, 1e-3) << what;
            if (interruption.check) {
                SCOPED_TRACE(what);
                interruption.check(object, atPress, atInterruption);
            } else {
                EXPECT_EQ(doneCount(), 0u) << what;
            }
            // Selection, stack and document are reset so the next pass starts empty.
            editor->selectEntity(nullptr, 0);
            commands()->clear();
            document()->clear();
        }
    }
}

TEST_F(EntityTransformGestureTest, OtherButtonDuringARotationLeavesItRunning)
{
    HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f), 20.0f);
    select(object);
    const QPointF from = pixelOfItem(rotator->rotateButton());
    pressAt(from);
    dragTo(from + QPointF(20, 25));
    // A middle release arrives while the left button still holds the rotation.
    releaseAt(from + QPointF(20, 25), Qt::MiddleButton);
    EXPECT_TRUE(rotator->isDragging()) << "only the left release ends it";
    releaseAt(from + QPointF(20, 25));
    EXPECT_FALSE(rotator->isDragging());
    // One step, the rotation, since this test pushes no creation command.
    EXPECT_EQ(doneCount(), 1u);
    EXPECT_EQ(transformStates, (std::vector<bool>{true, false}));
}

// A door's distance along a wall drawn right to left comes back one rounding off when
// it goes through a point; the gesture compares what the door stores, so the change
// is kept as an undo step instead of being dropped as no change.
TEST_F(EntityTransformGestureTest, AChangeOnlyTheStoredValuesShowIsKept)
{
    // The wall runs from the larger x to the smaller one, and these values make the door's
    // distance change when it round-trips through a point.
    HomeWall* wall = addWall(Vec2(10.169075012207f, 4.132963180542f), Vec2(6, 4.132963180542f), HomeWall::Horizontal);
    auto* door = new HomeDoor();
    wall->addAttachment(door);
    door->setPosition(2.084537267685f);
    const float atPress = door->positionAlongWall();
    EntityTransformGesture gesture;
    gesture.begin(door, door, nullptr);
    // Setting the position to itself goes through a point and changes the stored distance by
    // rounding only.
    door->setPosition(door->position());
    ASSERT_NE(door->positionAlongWall(), atPress) << "the case needs a distance that rounds";
    // Because the stored values differ, finishing pushes one step rather than treating the gesture
    // as no change.
    gesture.finish();
    ASSERT_EQ(commands()->doneCommands().size(), 1u);
    commands()->undo();
    // The undo must restore the exact stored distance from the press.
    EXPECT_EQ(door->positionAlongWall(), atPress);
}
