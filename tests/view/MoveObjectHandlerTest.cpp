/*
 * Drives the select tool's move handling with synthetic presses, moves, releases and key presses
 * on the plan view, then checks entity positions, the undo history and how often the command
 * manager reports a change. The fixture counts change notifications from a connection made in
 * SetUp, lists active furniture straight from the document, and counts notice rectangles. Table
 * tests clear the document and reset the counters for every row, so no row depends on another.
 * Expected model motion is pixels / 70 / zoom, so 7 px at 100 % is 0.1 m and 7 px at 50 % is 0.2
 * m.
 */
#include "view/SelectToolFixture.h"

#include "model/CreateEntityCommand.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "model/MultipleCommand.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/QOpTip.h"
#include "view/TransformGesture.h"

#include <QGraphicsRectItem>

#include <functional>

namespace {

// The exact text the view's tip must show while a snap is applied; the snap test compares it with
// tip->text().
const QString snapTip = QStringLiteral("按住 Ctrl 可关闭吸附");

// The model motion of a mouse motion: pixels / 70 / zoom.
Vec2 motionOf(QPoint pixels, float zoom)
{
    // For example, QPoint(-12, 25) at zoom 0.5 gives (-12 / 70 / 0.5, 25 / 70 / 0.5), about
    // (-0.343, 0.714). The tests compare positions with EXPECT_EQ, so the handler must reach the
    // same float result.
    return Vec2(float(pixels.x()), float(pixels.y())) * (1.0f / 70.0f) / zoom;
}

class MoveObjectHandlerTest : public SelectToolFixture
{
protected:
    void SetUp() override
    {
        SelectToolFixture::SetUp();
        // Each emission of changed adds one. The tests expect one per pushed command, so a gesture
        // that records nothing must leave the count at 0. The connection is held in watch, so it
        // ends with the fixture.
        watch.connectFunction(commands()->changed, [this] { ++commandChanges; });
    }

    std::size_t noticeCount()
    {
        std::size_t count = 0;
        // Counts the scene rectangles at z value 10099. Tests compare the count before and after a
        // gesture, so only the difference matters.
        for (QGraphicsRectItem* item : itemsOf<QGraphicsRectItem>())
            count += item->zValue() == 10099.0 ? 1 : 0;
        return count;
    }

    void undoAll()
    {
        while (!commands()->doneCommands().empty())
            commands()->undo();
    }

    void redoAll()
    {
        while (!commands()->redoCommands().empty())
            commands()->redo();
    }

    // Active furniture, placeholders included (document queries leave those out).
    std::vector<HomeEntityBase*> objectsInPlan() const
    {
        std::vector<HomeEntityBase*> objects;
        // The order follows entities(), and the Shift copy test relies on it: the copy comes
        // second.
        for (HomeEntityBase* entity : document()->entities())
            if (entity->typeId() == TypeHomeObject && entity->isActive())
                objects.push_back(entity);
        return objects;
    }

    SignalConnectionList watch;
    int commandChanges = 0;
};

TEST_F(MoveObjectHandlerTest, DragMovesByPixelsOverZoomAndUndoRedoRestoreExactValues)
{
    struct Row
    {
        int zoomPercent;
        QPoint motion;
    };
    // Each row gives a zoom in percent and a pixel motion from the press. The 1 px row at 200 %
    // checks the smallest step, and the mixed signs check both axes.
    const Row rows[] = {{200, QPoint(1, 0)}, {100, QPoint(7, -3)}, {50, QPoint(-12, 25)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zoomPercent);
        // The object, the gesture flags and the change counter are reset so that each row sees one
        // push.
        document()->clear();
        transformStates.clear();
        commandChanges = 0;
        view->setZoomPercent(row.zoomPercent);
        HomeObject* object = addObject(Vec2(3.13f, 2.71f));
        const Vec2 start = object->position();
        const QPoint at = pixelOf(start);

        press(at); // selects the object and starts its drag in the same press
        EXPECT_TRUE(moveTool->isDragging());
        EXPECT_TRUE(TransformGesture::isRunning());
        move(at + row.motion);
        // The expected end uses the same float expression as the handler, since the checks below
        // compare exactly.
        const Vec2 end = start + motionOf(row.motion, float(row.zoomPercent) / 100.0f);
        EXPECT_EQ(object->position(), end);
        release(at + row.motion);

        EXPECT_FALSE(TransformGesture::isRunning());
        // The fixture records true when a transform gesture starts and false when it ends. Exactly
        // one start and one end are expected per drag.
        EXPECT_EQ(transformStates, (std::vector<bool>{true, false}));
        ASSERT_EQ(commands()->doneCommands().size(), 1u);
        EXPECT_EQ(commandChanges, 1) << "the push marks the document modified";
        commands()->undo();
        EXPECT_EQ(object->position(), start);
        commands()->redo();
        EXPECT_EQ(object->position(), end);
    }
    // Puts the zoom back to 100 % so later tests measure pixels at 70 per metre.
    view->setZoomPercent(100);
}

// A release at the press pixel drops the drag only when the model is as it was. A move
// back to the press pixel puts back what each entity stored at the press, so that an
// opening whose distance along its wall would round when projected again stays put.
TEST_F(MoveObjectHandlerTest, ReleaseAtThePressPixelDropsOnlyWhenNothingChanged)
{
    enum Pressed { Object, Pillar, Door, DoorOnAWallDrawnBack };
    struct Row
    {
        const char* name;
        Pressed pressed;
        std::vector<QPoint> moves; // from the press pixel, in order
        bool nearWall;
        bool pushed;
    };
    // nearWall puts a wall beside the object so a snap can change the model even when the mouse
    // comes back to the press pixel; pushed says whether the gesture leaves one undo step.
    const Row rows[] = {
        {"dragged back to the press pixel", Object, {QPoint(10, 4), QPoint(0, 0)}, false, false},
        {"click without motion", Object, {}, false, false},
        // The last handled move lay elsewhere; the release came at the press pixel.
        {"last move away from the press", Object, {QPoint(10, 4)}, false, true},
        {"snapped at the press place", Object, {QPoint(0, 0)}, true, true},
        {"a pillar dragged back to the press pixel", Pillar, {QPoint(70, 0), QPoint(0, 0)}, false, false},
        // 3.2 m from a wall start at x 1.9 comes back from the point as 3.19999981 m.
        {"a door dragged along its wall and back", Door, {QPoint(70, 0), QPoint(0, 0)}, false, false},
        {"a door on a wall drawn right to left, dragged off and back", DoorOnAWallDrawnBack,
         {QPoint(10, 4), QPoint(0, 0)}, false, false},
        {"a door dragged along its wall, released at the press pixel", Door, {QPoint(70, 0)}, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        document()->clear();
        commandChanges = 0;
        if (row.nearWall)
            addWall(Vec2(5, 0), Vec2(5, 6), HomeWall::Vertical, 0.2f); // its face at 4.9
        HomeEntityBase* entity = nullptr;
        QPoint at;
        if (row.pressed == Object || row.pressed == Pillar) {
            const Vec2 place(4.3f, 3); // an object's right edge at 4.8
            entity = row.pressed == Object ? static_cast<HomeEntityBase*>(addObject(place)) : addPillar(place);
            at = pixelOf(place);
        } else {
            // The second wall has its start at the larger x, so its axis runs right to left. This
            // checks that the position is restored without projecting it back onto the wall.
            HomeWall* wall = row.pressed == Door
                                 ? addWall(Vec2(1.9f, 3), Vec2(8, 3), HomeWall::Horizontal)
                                 : addWall(Vec2(10.169075012207f, 4.132963180542f), Vec2(6, 4.132963180542f),
                                           HomeWall::Horizontal);
            auto* door = new HomeDoor();
            wall->addAttachment(door);
            door->setPosition(row.pressed == Door ? 3.2f : 2.084537267685f);
            entity = door;
            // Presses the middle of the door: its position plus half its width along its axis.
            at = pixelOf(door->position() + door->axis() * (door->width() / 2));
        }
        IMovableEntity* movable = entityInterface<IMovableEntity>(entity);
        // Taken before the press. After the release, and after undoing any push, the entity must
        // be back at exactly this value.
        const Vec2 stored = movable->savedPosition();
        press(at);
        ASSERT_TRUE(moveTool->isDragging());
        for (QPoint motion : row.moves)
            move(at + motion);
        // Read after the last move. The release itself must leave savedPosition unchanged.
        const Vec2 before = movable->savedPosition();
        release(at);

        EXPECT_EQ(movable->savedPosition(), before) << "the release itself moves nothing";
        EXPECT_EQ(commands()->doneCommands().size(), row.pushed ? 1u : 0u);
        EXPECT_EQ(commandChanges, row.pushed ? 1 : 0);
        if (row.pushed)
            commands()->undo();
        EXPECT_EQ(movable->savedPosition(), stored);
        EXPECT_FALSE(moveTool->isDragging());
    }
}

// A door on a wall from (2, 3) to (8, 3): a gesture that leaves its stored distance as
// it was pushes nothing and leaves the document unmodified, whatever the mouse or the
// keys did; one that moves it along the wall is one undo step.
TEST_F(MoveObjectHandlerTest, GesturesThatLeaveAnOpeningWhereItWasRecordNothing)
{
    struct Row
    {
        const char* name;
        float along; // the door's distance from the wall's start, or back from its end
        bool fromEnd;
        QPoint drag; // from the door's middle; none when null
        std::vector<int> keys;
        std::size_t pushed;
    };
    // along is the door's distance from the wall's start, or from its end when fromEnd is set. A
    // null drag means the keys are pressed instead, with the door selected.
    const Row rows[] = {
        {"dragged across its wall", 2.0f, false, QPoint(0, 40), {}, 0},
        {"nudged across its wall", 2.0f, false, QPoint(), {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}, 0},
        {"held against the wall's start", 0.0f, false, QPoint(), {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}, 0},
        {"held against the wall's end", 0.0f, true, QPoint(), {Qt::Key_Right, Qt::Key_Right}, 0},
        {"dragged along its wall", 2.0f, false, QPoint(35, 40), {}, 1},
        {"nudged to the wall's end, then against it", 0.1f, true, QPoint(), {Qt::Key_Right, Qt::Key_Right}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        document()->clear();
        commandChanges = 0;
        HomeWall* wall = addWall(Vec2(2, 3), Vec2(8, 3), HomeWall::Horizontal);
        auto* door = new HomeDoor();
        wall->addAttachment(door);
        // The wall is 6 m long, so a door held at along from its end starts at 6 - width - along.
        // With along 0 its far edge touches the end and Right cannot move it.
        door->setPosition(row.fromEnd ? 6.0f - door->width() - row.along : row.along);
        const float stored = door->positionAlongWall();
        // QPoint() is null, so rows without a drag take the keyboard path.
        if (!row.drag.isNull()) {
            const QPoint at = pixelOf(door->position() + door->axis() * (door->width() / 2));
            drag(at, at + row.drag);
            EXPECT_FALSE(moveTool->isDragging());
        } else {
            editor->selectEntity(door, 0);
            for (int key : row.keys)
                pressKey(key);
        }
        EXPECT_EQ(commands()->doneCommands().size(), row.pushed);
        EXPECT_EQ(commandChanges, int(row.pushed)) << "the document is marked modified only by a change";
        if (row.pushed == 0) {
            // With nothing pushed, the stored distance must match exactly. A push must change it.
            EXPECT_EQ(door->positionAlongWall(), stored);
        } else {
            EXPECT_NE(door->positionAlongWall(), stored);
        }
    }
}

TEST_F(MoveObjectHandlerTest, ShiftDragLeavesACopyAndOneUndoTakesItBack)
{
    HomeObject* object = addObject(Vec2(3, 3), Vec2(1.2f, 0.6f));
    editor->selectEntity(object, 0);
    const Vec2 start = object->position();
    const QPoint at = pixelOf(start);

    // Shift alone leaves a copy at the old place and moves the selected object by 70 and 35 px,
    // which is 1 m and 0.5 m at 100 %.
    drag(at, at + QPoint(70, 35), Qt::ShiftModifier);
    const Vec2 end = start + motionOf(QPoint(70, 35), 1.0f);
    const std::vector<HomeEntityBase*> objects = objectsInPlan();
    ASSERT_EQ(objects.size(), 2u);
    // The copy is the second active object, after the original in the document's entity order.
    auto* copy = static_cast<HomeObject*>(objects[1]);
    EXPECT_EQ(copy->position(), start) << "the copy stays at the old place";
    EXPECT_EQ(copy->scale(), object->scale());
    EXPECT_EQ(object->position(), end) << "the selected entity itself moves";
    EXPECT_EQ(selected(), std::vector<HomeEntityBase*>{object});
    ASSERT_EQ(commands()->doneCommands().size(), 1u);

    commands()->undo();
    // Undo deactivates the copy rather than removing it, so the same pointer is active again after
    // redo.
    EXPECT_FALSE(copy->isActive());
    EXPECT_EQ(object->position(), start);
    EXPECT_EQ(objectsInPlan().size(), 1u);
    commands()->redo();
    EXPECT_TRUE(copy->isActive());
    EXPECT_EQ(copy->position(), start);
    EXPECT_EQ(object->position(), end);
}

TEST_F(MoveObjectHandlerTest, ShiftClickWithoutMotionLeavesNoCopy)
{
    HomeObject* object = addObject(Vec2(3, 3));
    editor->selectEntity(object, 0);
    const std::size_t entitiesBefore = document()->entities().size();
    // Press and release at the same pixel with Shift: no motion, so no copy and no command.
    drag(pixelOf(object->position()), pixelOf(object->position()), Qt::ShiftModifier);
    EXPECT_EQ(document()->entities().size(), entitiesBefore);
    EXPECT_TRUE(commands()->doneCommands().empty());
    EXPECT_EQ(commandChanges, 0);
}

// Shift with another modifier besides is a plain move.
TEST_F(MoveObjectHandlerTest, ShiftWithAltMovesWithoutCopy)
{
    HomeObject* object = addObject(Vec2(3, 3));
    editor->selectEntity(object, 0);
    drag(pixelOf(object->position()), pixelOf(object->position()) + QPoint(20, 0),
         Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(objectsInPlan().size(), 1u);
    EXPECT_EQ(commands()->doneCommands().size(), 1u);
}

TEST_F(MoveObjectHandlerTest, UnsupportedSelectionShowsTheNoticeOnceAtTheFirstMove)
{
    struct Row
    {
        const char* name;
        bool withDoor; // else a wall alone
        Qt::KeyboardModifiers modifiers;
    };
    // The first row asks for a Shift copy of a selection that holds a door. The second presses a
    // lone wall away from its grab zones. Neither row starts a drag.
    const Row rows[] = {
        {"a Shift copy of a selection holding a door", true, Qt::ShiftModifier},
        {"a drag of a wall away from its grab zones", false, Qt::NoModifier},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        document()->clear();
        HomeWall* wall = addWall(Vec2(1, 1), Vec2(6, 1), HomeWall::Horizontal, 0.2f);
        HomeObject* object = addObject(Vec2(3, 3));
        HomeEntityBase* pressed = wall;
        if (row.withDoor) {
            auto* door = new HomeDoor();
            wall->addAttachment(door);
            door->setPosition(1.0f);
            editor->selectEntities({object, door}, 0);
            pressed = object;
        } else {
            editor->selectEntity(wall, 0);
        }
        const Vec2 start = object->position();
        const std::size_t noticesBefore = noticeCount();
        // The press point lies 0.4 m along and 0.05 m into the pressed entity's bounding box from
        // its min corner.
        const QPoint at = pixelOf(pressed->outline().boundingBox().min + Vec2(0.4f, 0.05f));

        std::vector<std::string> unconsumed;
        RecordingHandler after("after", &unconsumed);
        // A recording handler at level 2 logs each event that no earlier handler took, so an empty
        // log means the press was consumed.
        viewService()->setHandler(&after, 2);
        unconsumed.clear();
        press(at, row.modifiers);
        EXPECT_TRUE(unconsumed.empty()) << "the press is taken";
        EXPECT_FALSE(moveTool->isDragging());
        EXPECT_EQ(noticeCount(), noticesBefore) << "a click alone shows nothing";
        move(at + QPoint(10, 10), row.modifiers);
        // The notice appears at the first move, not at the press, and a second move in the same
        // press adds no other one.
        EXPECT_EQ(noticeCount(), noticesBefore + 1);
        move(at + QPoint(20, 10), row.modifiers);
        EXPECT_EQ(noticeCount(), noticesBefore + 1) << "once per press";
        release(at + QPoint(20, 10), row.modifiers);
        viewService()->setHandler(nullptr, 2);
        EXPECT_EQ(object->position(), start);
        EXPECT_TRUE(commands()->doneCommands().empty());
        // No transform gesture started, so no start or end was recorded.
        EXPECT_TRUE(transformStates.empty());
    }
}

TEST_F(MoveObjectHandlerTest, SnapsFlushAgainstAWallUnlessCtrlIsHeld)
{
    addWall(Vec2(5, 0), Vec2(5, 6), HomeWall::Vertical, 0.2f); // its left face at 4.9
    HomeObject* object = addObject(Vec2(3, 3));                  // right edge at 3.5
    const Vec2 start = object->position();
    const QPoint at = pixelOf(start);
    QOpTip* tip = view->tip();

    press(at);
    // 91 px is 1.3 m, which puts the right edge at 4.8, 0.1 m from the face at 4.9. The snap
    // closes that gap.
    move(at + QPoint(91, 0)); // 1.3 m: a gap of 0.1 m
    EXPECT_NEAR(object->outline().boundingBox().max.x, 4.9f, 1e-5f);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), snapTip);

    // The same pixel with Ctrl held gives the raw pixel motion and hides the tip.
    move(at + QPoint(91, 0), Qt::ControlModifier);
    EXPECT_EQ(object->position(), start + motionOf(QPoint(91, 0), 1.0f)) << "Ctrl switches the snap off";
    EXPECT_FALSE(tip->isVisible());

    // 80 px is about 1.143 m, leaving the edge near 4.643. The test only shows that a gap of about
    // 0.26 m takes no snap, while 0.1 m does.
    move(at + QPoint(80, 0)); // a gap of about 0.26 m
    EXPECT_EQ(object->position(), start + motionOf(QPoint(80, 0), 1.0f));
    EXPECT_FALSE(tip->isVisible());
    release(at + QPoint(80, 0));
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(MoveObjectHandlerTest, CtrlPressStartsNoDrag)
{
    HomeObject* object = addObject(Vec2(3, 3));
    HomeObject* other = addObject(Vec2(6, 3));
    editor->selectEntities({object, other}, 0);
    const QPoint at = pixelOf(object->position());
    // A Ctrl press over a selected object toggles it out of the selection instead of grabbing.
    press(at, Qt::ControlModifier);
    EXPECT_FALSE(moveTool->isDragging());
    move(at + QPoint(30, 0), Qt::ControlModifier);
    release(at + QPoint(30, 0), Qt::ControlModifier);
    EXPECT_EQ(selected(), std::vector<HomeEntityBase*>{other}) << "the Ctrl click toggled instead";
    EXPECT_TRUE(commands()->doneCommands().empty());
}

TEST_F(MoveObjectHandlerTest, SeveralEntitiesMoveAsOneUndoStep)
{
    HomeObject* object = addObject(Vec2(2, 2));
    HomePillar* pillar = addPillar(Vec2(4, 2));
    HomeText* text = addText(Vec2(6, 2));
    editor->selectEntities({object, pillar, text}, 0);
    const std::vector<Vec2> starts = {object->position(), pillar->position(), text->position()};
    const QPoint at = pixelOf(pillar->position());

    // Pressing the pillar drags all three selected entities by the same model motion.
    drag(at, at + QPoint(14, 28));
    ASSERT_EQ(commands()->doneCommands().size(), 1u);
    // The single undo step is a MultipleCommand with one child per moved entity.
    auto* command = dynamic_cast<MultipleCommand*>(commands()->doneCommands().front());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->children().size(), 3u);
    const Vec2 motion = motionOf(QPoint(14, 28), 1.0f);
    EXPECT_EQ(object->position(), starts[0] + motion);
    EXPECT_EQ(pillar->position(), starts[1] + motion);
    EXPECT_EQ(text->position(), starts[2] + motion);

    commands()->undo();
    EXPECT_EQ(object->position(), starts[0]);
    EXPECT_EQ(pillar->position(), starts[1]);
    EXPECT_EQ(text->position(), starts[2]);
}

TEST_F(MoveObjectHandlerTest, ArrowKeysNudgeTheSelection)
{
    struct Row
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int zoomPercent;
        Vec2 step;
    };
    // Plain arrows move 0.1 m divided by the zoom: 0.05 m at 200 %. Ctrl arrows move one screen
    // pixel, 1 / 70 / zoom, so 1/140 m at 200 %. The keypad modifier alone behaves like no
    // modifier.
    const Row rows[] = {
        {Qt::Key_Right, Qt::NoModifier, 100, Vec2(0.1f, 0)},
        {Qt::Key_Up, Qt::NoModifier, 100, Vec2(0, -0.1f)}, // the plan's y axis points down
        {Qt::Key_Down, Qt::NoModifier, 200, Vec2(0, 0.05f)},
        {Qt::Key_Left, Qt::ControlModifier, 100, Vec2(-1.0f / 70.0f, 0)},
        {Qt::Key_Right, Qt::ControlModifier, 200, Vec2(1.0f / 140.0f, 0)}, // one screen pixel
        {Qt::Key_Right, Qt::KeypadModifier, 100, Vec2(0.1f, 0)},
    };
    HomeObject* object = addObject(Vec2(3, 3));
    HomeText* text = addText(Vec2(5, 4));
    editor->selectEntities({object, text}, 0);
    // The rows share the same two entities without a reset. Each row starts where the previous
    // row's redo left them.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.key << " at " << row.zoomPercent << " %");
        view->setZoomPercent(row.zoomPercent);
        transformStates.clear();
        const Vec2 objectStart = object->position();
        const Vec2 textStart = text->position();
        const std::size_t done = commands()->doneCommands().size();
        pressKey(row.key, row.modifiers);
        EXPECT_NEAR(object->position().x - objectStart.x, row.step.x, 1e-6f);
        EXPECT_NEAR(object->position().y - objectStart.y, row.step.y, 1e-6f);
        EXPECT_NEAR(text->position().x - textStart.x, row.step.x, 1e-6f);
        EXPECT_EQ(commands()->doneCommands().size(), done + 1) << "each key is its own undo step";
        // A nudge opens and closes its own transform gesture, as a drag does.
        EXPECT_EQ(transformStates, (std::vector<bool>{true, false}));
        const Vec2 objectEnd = object->position();
        commands()->undo();
        EXPECT_EQ(object->position(), objectStart);
        EXPECT_EQ(text->position(), textStart);
        commands()->redo();
        EXPECT_EQ(object->position(), objectEnd);
    }
    view->setZoomPercent(100);
}

TEST_F(MoveObjectHandlerTest, KeysTheNudgeDoesNotTakeGoOn)
{
    struct Row
    {
        const char* name;
        int key;
        bool selectWall;
        bool selectNothing;
    };
    // Each row is a key the nudge must not take: a key other than an arrow, an arrow with a wall
    // in the selection, or an arrow with nothing selected.
    const Row rows[] = {
        {"another key", Qt::Key_A, false, false},
        {"a selection holding a wall", Qt::Key_Right, true, false},
        {"an empty selection", Qt::Key_Right, false, true},
    };
    std::vector<std::string> unconsumed;
    RecordingHandler after("after", &unconsumed);
    viewService()->setHandler(&after, 2);
    HomeWall* wall = addWall(Vec2(1, 1), Vec2(6, 1), HomeWall::Horizontal);
    HomeObject* object = addObject(Vec2(3, 3));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.selectNothing)
            editor->selectEntity(nullptr, 0);
        else if (row.selectWall)
            editor->selectEntities({object, wall}, 0);
        else
            editor->selectEntity(object, 0);
        const Vec2 start = object->position();
        unconsumed.clear();
        pressKey(row.key);
        // The key must reach the handler at level 2 untouched, as proof that the move handling
        // passed it on.
        EXPECT_EQ(unconsumed, std::vector<std::string>{"after:keyPress"});
        EXPECT_EQ(object->position(), start);
        EXPECT_TRUE(commands()->doneCommands().empty());
    }
    viewService()->setHandler(nullptr, 2);
}

} // namespace
