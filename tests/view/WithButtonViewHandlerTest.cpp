/*
 * Tests how button-bound view tools and child-dispatching handlers behave through the 2D view
 * service. The fixture binds three checkable buttons to their tools and makes the select tool the
 * wall tool's follow-up. Tests click buttons, send presses and advance TestDeferredQueue one tick
 * at a time, then check slot 1 of the service and which buttons are checked. The derived fixture
 * gives a parent handler two recording children and checks the order in which they see events.
 */
#include "support/ViewTestSupport.h"

#include "view/ChildViewEventHandler.h"
#include "view/Home2DView.h"
#include "view/IViewService2D.h"
#include "view/QOpTip.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QToolButton>

namespace {

using Log = std::vector<std::string>;

// A button tool as the ribbon makes one: a checkable button, clicks call toggle().
struct ButtonTool
{
    explicit ButtonTool(WithButtonViewHandler* t) : tool(t)
    {
        button.setCheckable(true);
        tool->setButton(&button);
        // The lambda captures this, so the connection only reaches tool while this struct and its
        // button exist.
        QObject::connect(&button, &QToolButton::clicked, [this] { tool->toggle(); });
    }
    WithButtonViewHandler* tool;
    QToolButton button;
};

class WithButtonViewHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service = viewService();
        view = std::make_unique<Home2DView>();
        // Only the wall tool has a follow-up, so only a right-click cancel of the wall tool can
        // put the select tool back in slot 1.
        wall.tool->setFollowUpTool(select.tool);
    }
    // Ticks first: a pending re-arm would otherwise install a tool of this fixture after it.
    void TearDown() override
    {
        queue.runTick();
        queue.runTick();
        // Handlers are cleared before the view goes, because deactivation works on the view's tip
        // and cursor.
        service->clearHandlers();
        view.reset();
    }
    bool rightPress(WithButtonViewHandler* tool)
    {
        auto press = mouseEvent(QEvent::MouseButtonPress, {20, 20}, Qt::RightButton);
        // This calls the handler directly rather than through the viewport, so the test sees
        // whether the press was consumed.
        return tool->mousePressEvent(press.get(), view.get());
    }

    IViewService2D* service = nullptr;
    std::unique_ptr<Home2DView> view;
    TestDeferredQueue queue;
    WithButtonViewHandler wallTool, doorTool;
    ChildViewEventHandler selectTool{0};
    // These come after the handlers they point to, so the handlers exist before setButton is
    // called and are destroyed after the buttons.
    ButtonTool wall{&wallTool}, door{&doorTool}, select{&selectTool};
};

TEST_F(WithButtonViewHandlerTest, ClickingAButtonInstallsItsToolAndClickingAgainRemovesIt)
{
    wall.button.click();
    EXPECT_EQ(service->handler(1), &wallTool);
    wall.button.click();
    EXPECT_EQ(service->handler(1), nullptr);
    EXPECT_FALSE(wall.button.isChecked());
    // Removing the slot 1 tool leaves slot 0 occupied.
    EXPECT_NE(service->handler(0), nullptr);
}

TEST_F(WithButtonViewHandlerTest, PickingASecondToolUnchecksTheFirst)
{
    wall.button.click();
    door.button.click();
    EXPECT_EQ(service->handler(1), &doorTool);
    EXPECT_FALSE(wall.button.isChecked());
    EXPECT_TRUE(door.button.isChecked());
}

TEST_F(WithButtonViewHandlerTest, OnlyTheRightPressIsConsumed)
{
    wall.button.click();
    auto left = mouseEvent(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
    EXPECT_FALSE(wallTool.mousePressEvent(left.get(), view.get()));
    // A left press schedules nothing; a right press queues exactly one deferred task, the cancel.
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_TRUE(rightPress(&wallTool));
    EXPECT_EQ(queue.pending(), 1u);
}

// The cancel runs on the next tick, the re-arm of the follow-up on the tick after;
// the follow-up's button is checked, not clicked.
TEST_F(WithButtonViewHandlerTest, RightClickCancelsOnTheNextTickAndReArmsOnTheTickAfter)
{
    QSignalSpy selectClicks(&select.button, &QToolButton::clicked);
    wall.button.click();
    auto press = mouseEvent(QEvent::MouseButtonPress, {20, 20}, Qt::RightButton);
    // The press goes through the viewport, so the view forwards it to the slot 1 tool; that tool
    // stays installed until the queue runs.
    send(view->viewport(), press.get());
    EXPECT_EQ(service->handler(1), &wallTool);

    queue.runTick();
    EXPECT_EQ(service->handler(1), nullptr);
    EXPECT_FALSE(wall.button.isChecked());

    queue.runTick();
    EXPECT_EQ(service->handler(1), &selectTool);
    EXPECT_TRUE(select.button.isChecked());
    EXPECT_EQ(selectClicks.count(), 0);

    // A third tick finds nothing queued that would remove the re-armed tool.
    queue.runTick();
    EXPECT_EQ(service->handler(1), &selectTool);
}

TEST_F(WithButtonViewHandlerTest, AToolEndedOtherwiseReArmsNothing)
{
    wall.button.click();
    // Ending the tool with its own button queues no re-arm, so after two ticks slot 1 is still
    // empty.
    wall.button.click();
    queue.runTick();
    queue.runTick();
    EXPECT_EQ(service->handler(1), nullptr);
    EXPECT_FALSE(select.button.isChecked());
}

// A tool picked between the right click and the cancel keeps its place.
TEST_F(WithButtonViewHandlerTest, AToolPickedBeforeTheCancelTickKeepsSlotOne)
{
    wall.button.click();
    rightPress(&wallTool);
    // The door tool replaces the wall tool before the cancel runs, and neither queued step removes
    // it.
    door.button.click();
    queue.runTick();
    queue.runTick();
    EXPECT_EQ(service->handler(1), &doorTool);
    EXPECT_TRUE(door.button.isChecked());
    EXPECT_FALSE(select.button.isChecked());
}

TEST_F(WithButtonViewHandlerTest, AToolPickedBeforeTheReArmTickKeepsSlotOne)
{
    wall.button.click();
    rightPress(&wallTool);
    queue.runTick();
    door.button.click();
    queue.runTick();
    EXPECT_EQ(service->handler(1), &doorTool);
    EXPECT_TRUE(door.button.isChecked());
    EXPECT_FALSE(select.button.isChecked());
}

TEST_F(WithButtonViewHandlerTest, DeactivationHidesTheTipAndUnsetsTheCursor)
{
    wall.button.click();
    view->showTip(QStringLiteral("tip"));
    view->setCursor(Qt::CrossCursor);
    // Clearing the handlers deactivates the wall tool, which hides the tip and resets the cursor
    // to the arrow.
    service->clearHandlers();
    EXPECT_FALSE(view->tip()->isVisible());
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WithButtonViewHandlerTest, ToolsWithoutButtonsStillInstallAndCancel)
{
    WithButtonViewHandler bare;
    bare.setFollowUpTool(&wallTool);
    service->setHandler(&bare, 1);
    // A tool without a button still cancels and re-arms its follow-up, and the follow-up's own
    // button gets checked.
    rightPress(&bare);
    queue.runTick();
    queue.runTick();
    EXPECT_EQ(service->handler(1), &wallTool);
    EXPECT_TRUE(wall.button.isChecked());
}

class ChildViewEventHandlerTest : public WithButtonViewHandlerTest
{
protected:
    void SetUp() override
    {
        WithButtonViewHandlerTest::SetUp();
        parent.setChild(&first, 0);
        // Slot 1 stays empty, and the log only ever names first and second.
        parent.setChild(&second, 2);
    }
    Log log;
    ChildViewEventHandler parent{3};
    RecordingHandler first{"first", &log}, second{"second", &log};
};

TEST_F(ChildViewEventHandlerTest, ChildrenSeeEventsInOrderUntilOneTakesIt)
{
    auto release = mouseEvent(QEvent::MouseButtonRelease, {1, 1}, Qt::LeftButton);
    auto move = mouseEvent(QEvent::MouseMove, {1, 1}, Qt::NoButton);
    auto keyDown = keyEvent(QEvent::KeyPress, Qt::Key_A);
    auto keyUp = keyEvent(QEvent::KeyRelease, Qt::Key_A);
    // Neither child takes the release, so both see it and the call returns false. After that,
    // first takes the move and the key press, so second never sees them.
    EXPECT_FALSE(parent.mouseReleaseEvent(release.get(), view.get()));
    first.handles = true;
    EXPECT_TRUE(parent.mouseMoveEvent(move.get(), view.get()));
    EXPECT_TRUE(parent.keyPressEvent(keyDown.get(), view.get()));
    first.handles = false;
    second.handles = true;
    EXPECT_TRUE(parent.keyReleaseEvent(keyUp.get(), view.get()));
    EXPECT_EQ(log, (Log{"first:release", "second:release", "first:move", "first:keyPress", "first:keyRelease",
                        "second:keyRelease"}));
}

TEST_F(ChildViewEventHandlerTest, DisabledChildrenAndTheWheelAreSkipped)
{
    first.setEnabled(false);
    auto move = mouseEvent(QEvent::MouseMove, {1, 1}, Qt::NoButton);
    auto wheel = wheelEvent(120);
    parent.mouseMoveEvent(move.get(), view.get());
    // The disabled first child gets no move, and the wheel reaches no child and returns false.
    EXPECT_FALSE(parent.wheelEvent(wheel.get(), view.get()));
    EXPECT_EQ(log, (Log{"second:move"}));
}

TEST_F(ChildViewEventHandlerTest, APressNoChildTakesFallsBackToTheRightClickCancel)
{
    auto left = mouseEvent(QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    EXPECT_FALSE(parent.mousePressEvent(left.get(), view.get()));
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_TRUE(rightPress(&parent));
    EXPECT_EQ(queue.pending(), 1u);
    second.handles = true;
    EXPECT_TRUE(rightPress(&parent));
    // Once second takes the right press, the press is consumed without the fallback, so no second
    // cancel is queued.
    EXPECT_EQ(queue.pending(), 1u);
}

TEST_F(ChildViewEventHandlerTest, ActivationReachesEveryChildThenTheButtonIsUnchecked)
{
    first.setEnabled(false);
    ButtonTool bound(&parent);
    bound.button.click();
    service->clearHandlers();
    // Activation and deactivation reach the disabled first child too, unlike events.
    EXPECT_EQ(log, (Log{"first:activate", "second:activate", "first:deactivate", "second:deactivate"}));
    EXPECT_FALSE(bound.button.isChecked());
}

} // namespace
