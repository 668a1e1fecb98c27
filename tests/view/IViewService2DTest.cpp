/*
 * Tests the 2D view service's four handler slots using RecordingHandler objects that write entries
 * such as "h1:press" to a shared log. Creating a Home2DView registers it with the service and
 * fills slot 0 with a zoom handler. setHandler deactivates the old occupant of a slot before
 * activating the new one. Each event kind walks the slots from 0 to 3, skipping empty ones and
 * stopping at the first handler that takes the event, and a move also resets the cursor unless a
 * tool took the move or set the cursor.
 */
#include "support/ViewTestSupport.h"

#include "view/Home2DView.h"
#include "view/IViewService2D.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

namespace {

using Log = std::vector<std::string>;

class IViewService2DTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service = viewService();
        view = std::make_unique<Home2DView>();
        // Four handlers, h0 to h3, all logging into log; they stay out of the slots until
        // fillSlots puts them in.
        for (int slot = 0; slot < 4; ++slot)
            handlers.push_back(std::make_unique<RecordingHandler>("h" + std::to_string(slot), &log));
    }
    void TearDown() override
    {
        // Empties every slot before the view goes, so the service keeps no pointer to the handlers
        // the fixture frees afterwards.
        for (int slot = 0; slot < 4; ++slot)
            service->setHandler(nullptr, slot);
        view.reset();
    }
    void fillSlots()
    {
        // Replaces slot 0's zoom handler with h0; the log is then cleared so activate and
        // deactivate entries do not reach the checks.
        for (int slot = 0; slot < 4; ++slot)
            service->setHandler(handlers[std::size_t(slot)].get(), slot);
        log.clear();
    }

    IViewService2D* service = nullptr;
    std::unique_ptr<Home2DView> view;
    Log log;
    std::vector<std::unique_ptr<RecordingHandler>> handlers;
};

TEST_F(IViewService2DTest, ViewRegistersItselfAndInstallsZoomHandlerInSlotZero)
{
    EXPECT_EQ(service->view(), view.get());
    EXPECT_NE(service->handler(0), nullptr);
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_EQ(service->handler(slot), nullptr);
}

// Which slot takes the event decides who saw it; slots run 0 to 3.
TEST_F(IViewService2DTest, DispatchStopsAtTheFirstHandlerThatTakesTheEvent)
{
    struct Row { int taker; Log seen; };
    // Only the taker returns true. With taker -1 none does, so all four see the press.
    const Row rows[] = {
        {0, {"h0:press"}},
        {1, {"h0:press", "h1:press"}},
        {3, {"h0:press", "h1:press", "h2:press", "h3:press"}},
        {-1, {"h0:press", "h1:press", "h2:press", "h3:press"}},
    };
    for (const Row& row : rows) {
        fillSlots();
        for (int slot = 0; slot < 4; ++slot)
            handlers[std::size_t(slot)]->handles = slot == row.taker;
        auto press = mouseEvent(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
        service->mousePressEvent(press.get());
        EXPECT_EQ(log, row.seen) << "taker " << row.taker;
    }
}

TEST_F(IViewService2DTest, EveryEventKindWalksTheSlotsAndSkipsEmptyOnes)
{
    fillSlots();
    // With slots 1 and 3 empty, every event kind reaches h0 and then h2.
    service->setHandler(nullptr, 1);
    service->setHandler(nullptr, 3);
    log.clear();
    auto release = mouseEvent(QEvent::MouseButtonRelease, {1, 1}, Qt::LeftButton);
    auto move = mouseEvent(QEvent::MouseMove, {1, 1}, Qt::NoButton);
    auto wheel = wheelEvent(120);
    auto keyDown = keyEvent(QEvent::KeyPress, Qt::Key_A);
    auto keyUp = keyEvent(QEvent::KeyRelease, Qt::Key_A);
    service->mouseReleaseEvent(release.get());
    service->mouseMoveEvent(move.get());
    service->wheelEvent(wheel.get());
    service->keyPressEvent(keyDown.get());
    service->keyReleaseEvent(keyUp.get());
    EXPECT_EQ(log, (Log{"h0:release", "h2:release", "h0:move", "h2:move", "h0:wheel", "h2:wheel", "h0:keyPress",
                        "h2:keyPress", "h0:keyRelease", "h2:keyRelease"}));
}

TEST_F(IViewService2DTest, SetHandlerDeactivatesTheOldBeforeActivatingTheNew)
{
    service->setHandler(handlers[1].get(), 1);
    service->setHandler(handlers[2].get(), 1);
    // Setting the handler a slot already holds still deactivates and reactivates it.
    service->setHandler(handlers[2].get(), 1);
    service->setHandler(nullptr, 1);
    EXPECT_EQ(log, (Log{"h1:activate", "h1:deactivate", "h2:activate", "h2:deactivate", "h2:activate",
                        "h2:deactivate"}));
    EXPECT_EQ(service->handler(1), nullptr);
}

TEST_F(IViewService2DTest, ClearHandlersEmptiesSlotsOneToThreeInOrderAndKeepsSlotZero)
{
    fillSlots();
    // Slot 0 keeps its handler, so no deactivate is logged for h0.
    service->clearHandlers();
    EXPECT_EQ(log, (Log{"h1:deactivate", "h2:deactivate", "h3:deactivate"}));
    EXPECT_EQ(service->handler(0), handlers[0].get());
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_EQ(service->handler(slot), nullptr);
}

class CursorTool : public IView2DEventHandler
{
public:
    bool mouseMoveEvent(QMouseEvent*, IView2D* view) override
    {
        // Sets the cursor through the view during the move when asked; takesMove is what it
        // returns to the service.
        if (setsCursor)
            view->setCursorShape(Qt::CrossCursor);
        return takesMove;
    }
    bool setsCursor = false;
    bool takesMove = false;
};

// A cursor survives a move only when a tool took the move or set the cursor during it.
TEST_F(IViewService2DTest, MoveUnsetsTheCursorUnlessAToolTookOrSetIt)
{
    struct Row { bool setsCursor; bool takesMove; bool cursorKept; };
    const Row rows[] = {{false, false, false}, {false, true, true}, {true, false, true}};
    CursorTool tool;
    service->setHandler(&tool, 1);
    for (const Row& row : rows) {
        tool.setsCursor = row.setsCursor;
        tool.takesMove = row.takesMove;
        view->setCursor(Qt::SizeAllCursor);
        // Marks the cursor as set, so the service's reset on a move can be observed.
        view->setCursorSet();
        auto move = mouseEvent(QEvent::MouseMove, {5, 5}, Qt::NoButton);
        service->mouseMoveEvent(move.get());
        // When kept, the cursor is the tool's cross if it set one and otherwise the size-all
        // cursor; when not kept, it is the arrow. isCursorSet afterwards is true only when the
        // tool set the cursor during the move.
        const Qt::CursorShape expected = row.cursorKept ? (row.setsCursor ? Qt::CrossCursor : Qt::SizeAllCursor)
                                                        : Qt::ArrowCursor;
        EXPECT_EQ(view->cursor().shape(), expected) << row.setsCursor << row.takesMove;
        EXPECT_EQ(view->isCursorSet(), row.setsCursor);
    }
    service->setHandler(nullptr, 1);
}

} // namespace
