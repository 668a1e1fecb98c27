/*
 * Checks what happens when something arrives between a drag's press and its release, using a table
 * of interruptions. Each is applied after a 20 px move, then the drag is continued and released.
 * The test expects gesture starts and ends to balance, and undo all and redo all to reach the
 * state before the drag and the end of the history. Separate tests cover an arrow key, a switch to
 * another tool and a document clear mid-drag, checking that no stale drag survives.
 */
#include "view/SelectToolFixture.h"

#include "model/CreateEntityCommand.h"
#include "model/HomeObject.h"
#include "model/ICommandManager.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/TransformGesture.h"

#include <algorithm>
#include <functional>

namespace {

// What may come between the press and the release of a drag. The main window's undo
// and delete ask TransformGesture first; the forced rows skip that question.
struct Interruption
{
    const char* name;
    // Runs the interruption with the test, so a row can reach its other tool or its arrow helper.
    std::function<void(class MoveObjectInterruptionTest&)> apply;
    // Whether the select tool is still dragging right after apply.
    bool dragGoesOn;
    // At the end of the undo history: false only after a delete.
    bool activeAtHistoryEnd;
};

class MoveObjectInterruptionTest : public SelectToolFixture
{
public:
    std::vector<std::string> otherLog;
    // A second handler logging what it receives. Setting it at level 1 replaces the select tool
    // mid-drag.
    RecordingHandler otherTool{"other", &otherLog};
    void pressArrow() { pressKey(Qt::Key_Right); }
};

const Interruption interruptions[] = {
    {"Ctrl+Z waits for the release",
     [](MoveObjectInterruptionTest&) {
         // Acts only when no gesture runs, so during the drag this row does nothing and the drag
         // goes on.
         if (!TransformGesture::isRunning())
             ICommandManager::find()->undo();
     },
     true, true},
    {"Delete waits for the release",
     [](MoveObjectInterruptionTest&) {
         if (!TransformGesture::isRunning())
             IObjectEditor::instance()->deleteSelection();
     },
     true, true},
    {"an arrow key waits for the release", [](MoveObjectInterruptionTest& t) { t.pressArrow(); }, true, true},
    {"a tool key ends the drag as a release would",
     [](MoveObjectInterruptionTest& t) { viewService()->setHandler(&t.otherTool, 1); }, false, true},
    {"a forced undo of the entity's creation", [](MoveObjectInterruptionTest&) { ICommandManager::find()->undo(); },
     false, true},
    {"a forced delete", [](MoveObjectInterruptionTest&) { IObjectEditor::instance()->deleteSelection(); }, false, false},
};

// Whatever comes mid-drag, the gesture ends once, and undoing everything and redoing
// everything moves between the state before the drag and the end of the history.
TEST_F(MoveObjectInterruptionTest, InterruptedDragsLeaveAConsistentHistory)
{
    for (const Interruption& interruption : interruptions) {
        SCOPED_TRACE(interruption.name);
        document()->clear();
        viewService()->setHandler(selectTool.get(), 1);
        transformStates.clear();
        HomeObject* object = addObject(Vec2(3, 3));
        // The creation is pushed so that undoing everything leaves the object inactive. Each row
        // then has a history under the drag.
        commands()->push(new CreateEntityCommand(object));
        const Vec2 start = object->position();
        const QPoint at = pixelOf(start);

        press(at);
        move(at + QPoint(20, 0));
        ASSERT_TRUE(TransformGesture::isRunning()) << "the main window can tell a drag runs";
        interruption.apply(*this);
        EXPECT_EQ(moveTool->isDragging(), interruption.dragGoesOn);
        move(at + QPoint(30, 0));
        release(at + QPoint(30, 0));

        EXPECT_FALSE(TransformGesture::isRunning());
        EXPECT_FALSE(moveTool->isDragging());
        ASSERT_FALSE(transformStates.empty());
        // Every gesture start has a matching end, even when the drag ends early.
        EXPECT_EQ(std::count(transformStates.begin(), transformStates.end(), true),
                  std::count(transformStates.begin(), transformStates.end(), false));
        EXPECT_FALSE(transformStates.back());

        const Vec2 end = object->position();
        while (!commands()->doneCommands().empty())
            commands()->undo();
        EXPECT_FALSE(object->isActive());
        EXPECT_EQ(object->position(), start);
        while (!commands()->redoCommands().empty())
            commands()->redo();
        EXPECT_EQ(object->isActive(), interruption.activeAtHistoryEnd);
        // Redoing everything must give the position seen after the release, whether the drag was
        // pushed, discarded or cut short.
        EXPECT_EQ(object->position(), end);
    }
}

TEST_F(MoveObjectInterruptionTest, ArrowKeyMidDragNudgesNothing)
{
    HomeObject* object = addObject(Vec2(3, 3));
    const QPoint at = pixelOf(object->position());
    press(at);
    move(at + QPoint(20, 0));
    const Vec2 dragged = object->position();
    // A right arrow during a drag changes nothing and pushes nothing. Only the release records the
    // move.
    pressKey(Qt::Key_Right);
    EXPECT_EQ(object->position(), dragged);
    EXPECT_TRUE(commands()->doneCommands().empty());
    release(at + QPoint(20, 0));
    EXPECT_EQ(commands()->doneCommands().size(), 1u);
}

TEST_F(MoveObjectInterruptionTest, ToolKeyMidDragPushesTheMoveOnce)
{
    HomeObject* object = addObject(Vec2(3, 3));
    const Vec2 start = object->position();
    const QPoint at = pixelOf(start);
    press(at);
    move(at + QPoint(20, 0));
    // Switching tools mid-drag pushes the 20 px move at once and ends the gesture.
    viewService()->setHandler(&otherTool, 1);
    EXPECT_EQ(commands()->doneCommands().size(), 1u);
    EXPECT_EQ(transformStates, (std::vector<bool>{true, false}));
    EXPECT_TRUE(selected().empty()) << "leaving the select tool empties the selection";
    otherLog.clear();
    move(at + QPoint(40, 0));
    release(at + QPoint(40, 0));
    EXPECT_EQ(otherLog, (std::vector<std::string>{"other:move", "other:release"}));
    // Later moves go to the other tool, so the object keeps only the first 20 px.
    EXPECT_EQ(object->position(), start + Vec2(20.0f, 0) * (1.0f / 70.0f));

    viewService()->setHandler(selectTool.get(), 1);
    move(at + QPoint(60, 0));
    EXPECT_EQ(object->position(), start + Vec2(20.0f, 0) * (1.0f / 70.0f)) << "no stale drag comes back";
    EXPECT_EQ(commands()->doneCommands().size(), 1u);
}

// Clearing the document destroys what the drag holds, the copies of a Shift drag too.
TEST_F(MoveObjectInterruptionTest, DocumentClearedMidDragIsSafe)
{
    // Runs once as a plain move and once as a Shift copy, whose copies the clear must also
    // destroy.
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        SCOPED_TRACE(modifiers == Qt::ShiftModifier ? "copy" : "move");
        transformStates.clear();
        HomeObject* object = addObject(Vec2(3, 3));
        HomeObject* other = addObject(Vec2(6, 3));
        editor->selectEntities({object, other}, 0);
        const QPoint at = pixelOf(object->position());
        press(at, modifiers);
        move(at + QPoint(20, 5), modifiers);
        ASSERT_TRUE(moveTool->isDragging());

        document()->clear();
        EXPECT_FALSE(moveTool->isDragging());
        EXPECT_EQ(transformStates, (std::vector<bool>{true, false}));
        EXPECT_TRUE(document()->entities().empty());
        move(at + QPoint(30, 5), modifiers);
        release(at + QPoint(30, 5), modifiers);
        // With the document empty, a left arrow has nothing to nudge and pushes nothing.
        pressKey(Qt::Key_Left);
        EXPECT_TRUE(commands()->doneCommands().empty());
    }
}

} // namespace
