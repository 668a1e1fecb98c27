/*
 * Tests Home2DView's zoom, panning and the routing of input between the view, the scene and a
 * recording tool registered with the view service. The fixture shows a real view, records every
 * zoom report through zoomChanged and logs each event that reaches the tool. Tests then send
 * mouse, wheel and key events to the viewport or the view and check zoom, scroll bars, the log and
 * scene items. Other tests cover coordinate mapping, the tip, the grid drawn in the scene and
 * input sent while no document exists.
 */
#include "support/ViewTestSupport.h"

#include "model/HomeDocument.h"
#include "model/HomeWall.h"
#include "view/Home2DView.h"
#include "view/IViewService2D.h"
#include "view/QHomeScene2D.h"
#include "view/QOpTip.h"

#include <gtest/gtest.h>

#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QScrollBar>
#include <QTest>

namespace {

using Log = std::vector<std::string>;

class Home2DViewTest : public ::testing::Test
{
protected:
    // Each zoom report is stored, and the tool is registered in handler slot 1 so routed events
    // are logged; events from showing the window are then dropped from the log.
    void SetUp() override
    {
        viewService();
        view = std::make_unique<Home2DView>();
        view->zoomChanged = [this](float z) { reports.push_back(z); };
        viewService()->setHandler(&tool, 1);
        view->resize(400, 300);
        view->show();
        // The view must be exposed before events are sent, so that viewport geometry and scroll
        // ranges exist.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        log.clear();
    }
    void TearDown() override
    {
        // The tool is unregistered before the view is destroyed.
        viewService()->setHandler(nullptr, 1);
        view.reset();
    }
    void sendMouse(QEvent::Type type, QPointF pos, Qt::MouseButton button)
    {
        auto event = mouseEvent(type, pos, button);
        send(view->viewport(), event.get());
    }

    std::unique_ptr<Home2DView> view;
    std::vector<float> reports;
    Log log;
    RecordingHandler tool{"tool", &log};
};

TEST_F(Home2DViewTest, ZoomStepsAndBounds)
{
    enum Op { In, Out };
    struct Row { int startPercent; Op op; float expected; bool reported; };
    // Zoom moves in steps of 0.25 and the bound is checked on the current value: 7.9 zooms in to
    // 8.15 past the top of 8.0, and 0.3 zooms out to 0.05.
    const Row rows[] = {
        {100, In, 1.25f, true},
        {800, In, 8.0f, false},   // at the upper bound nothing changes
        {25, Out, 0.25f, false},  // at the lower bound nothing changes
        {50, Out, 0.25f, true},
        {790, In, 8.15f, true},   // the bound is tested before the step
        {30, Out, 0.05f, true},
    };
    for (const Row& row : rows) {
        view->setZoomPercent(row.startPercent);
        reports.clear();
        // The ternary is used only to call one of the two zoom methods.
        row.op == In ? view->zoomIn() : view->zoomOut();
        EXPECT_NEAR(view->zoom(), row.expected, 1e-6) << row.startPercent;
        EXPECT_EQ(reports.size(), row.reported ? 1u : 0u) << row.startPercent;
        // The view transform must be a pure uniform scale equal to the zoom, with no shear or
        // projection.
        const QTransform t = view->transform();
        EXPECT_NEAR(t.m11(), row.expected, 1e-6);
        EXPECT_NEAR(t.m22(), row.expected, 1e-6);
        EXPECT_EQ(t.m12(), 0.0);
        EXPECT_EQ(t.m21(), 0.0);
        EXPECT_EQ(t.m33(), 1.0);
    }
}

TEST_F(Home2DViewTest, SetZoomPercentIsReportedLikeTheZoomButtons)
{
    // 150 percent becomes a factor of 1.5 and is reported once, as a button zoom is.
    view->setZoomPercent(150);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], 1.5f);
    EXPECT_FLOAT_EQ(view->zoom(), 1.5f);
}

TEST_F(Home2DViewTest, ZoomWithoutAListenerStillZooms)
{
    view->zoomChanged = nullptr;
    view->zoomIn();
    EXPECT_FLOAT_EQ(view->zoom(), 1.25f);
}

TEST_F(Home2DViewTest, MiddleDragPansTheScrollBarsAndReachesNoTool)
{
    QScrollBar* h = view->horizontalScrollBar();
    QScrollBar* v = view->verticalScrollBar();
    // Both bars need range beyond 100 so the set values and the pan can be observed.
    ASSERT_GT(h->maximum(), 100);
    ASSERT_GT(v->maximum(), 100);
    h->setValue(200);
    v->setValue(150);

    sendMouse(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton);
    EXPECT_TRUE(view->isPanning());
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
    sendMouse(QEvent::MouseMove, {140, 110}, Qt::MiddleButton);
    // Moving 40 right and 10 down from the press scrolls 200 to 160 and 150 to 140, so the content
    // follows the pointer.
    EXPECT_EQ(h->value(), 160);
    EXPECT_EQ(v->value(), 140);

    sendMouse(QEvent::MouseButtonRelease, {140, 110}, Qt::MiddleButton);
    EXPECT_FALSE(view->isPanning());
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    // None of the pan's press, move or release reaches the tool.
    EXPECT_TRUE(log.empty());
}

TEST_F(Home2DViewTest, DuringAPanTheWheelIsDroppedAndOtherButtonsReachTheTools)
{
    sendMouse(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton);
    // A shift wheel would otherwise reach the tool, so its absence from the log shows it was
    // dropped.
    auto wheel = wheelEvent(120, Qt::ShiftModifier);
    send(view->viewport(), wheel.get());
    sendMouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton);
    // The left press and release do not end the pan; only the middle release does.
    EXPECT_TRUE(view->isPanning());
    EXPECT_EQ(log, (Log{"tool:press", "tool:release"}));
    EXPECT_FLOAT_EQ(view->zoom(), 1.0f);
}

TEST_F(Home2DViewTest, KeysAndOtherMouseEventsGoToTheService)
{
    sendMouse(QEvent::MouseMove, {10, 10}, Qt::NoButton);
    sendMouse(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
    auto keyDown = keyEvent(QEvent::KeyPress, Qt::Key_Left);
    auto keyUp = keyEvent(QEvent::KeyRelease, Qt::Key_Left);
    // The Left key must not scroll the view; it only reaches the tool.
    const int scroll = view->horizontalScrollBar()->value();
    send(view.get(), keyDown.get());
    send(view.get(), keyUp.get());
    EXPECT_EQ(log, (Log{"tool:move", "tool:press", "tool:keyPress", "tool:keyRelease"}));
    EXPECT_EQ(view->horizontalScrollBar()->value(), scroll);
}

// Counts presses that reach the scene item and accepts each one.
class PressRecordingItem : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// The scene sees no press; the second press of a double click goes to the scene only.
TEST_F(Home2DViewTest, SceneItemsGetNoInputAndDoubleClicksReachNoTool)
{
    // The rectangle covers the grid area, so any press delivered to the scene at (50,50) lands on
    // it.
    auto* item = new PressRecordingItem(0, 0, 3500, 3500);
    view->scene()->addItem(item);
    sendMouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    EXPECT_EQ(item->presses, 0);
    log.clear();
    sendMouse(QEvent::MouseButtonDblClick, {50, 50}, Qt::LeftButton);
    // The double click's second press goes to the scene item and not to the tool.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(item->presses, 1);
}

TEST_F(Home2DViewTest, MappingRoundTripsOnAZoomedScrolledView)
{
    view->setZoomPercent(200);
    view->horizontalScrollBar()->setValue(300);
    view->verticalScrollBar()->setValue(250);
    const Vec2 scenePoint = view->mapToScene(120, 80);
    const Vec2 back = view->mapFromScene(scenePoint);
    EXPECT_FLOAT_EQ(back.x, 120.0f);
    EXPECT_FLOAT_EQ(back.y, 80.0f);
    const Vec2 world = view->mapToWorld(120, 80);
    // World coordinates are the scene coordinates divided by 70.
    EXPECT_FLOAT_EQ(world.x, scenePoint.x * (1.0f / 70.0f));
    auto press = mouseEvent(QEvent::MouseButtonPress, {120, 80}, Qt::LeftButton);
    // The event overload must map the event's position like the pixel overload.
    EXPECT_EQ(view->mapToWorld(press.get()), world);
}

TEST_F(Home2DViewTest, TipShowsWhereItStoodUntilTheNextMove)
{
    QOpTip* tip = view->tip();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(tip->pos(), QPointF(3, 3));
    view->showTip(QStringLiteral("hello"));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), QStringLiteral("hello"));
    EXPECT_EQ(tip->pos(), QPointF(3, 3));

    sendMouse(QEvent::MouseMove, {120, 90}, Qt::NoButton);
    const QPointF p = view->QGraphicsView::mapToScene(QPoint(120, 90));
    // After a move the tip stands at the pointer's scene point, 0.5 left and its height plus 6.5
    // above it.
    EXPECT_EQ(tip->pos(), QPointF(p.x() - 0.5, p.y() - tip->rect().height() - 6.5));

    // An empty text hides the tip.
    view->showTip(QString());
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(Home2DViewTest, SceneHoldsTheGridAndTheOriginLabel)
{
    int gridLines = 0;
    QGraphicsTextItem* origin = nullptr;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item)) {
            ++gridLines;
            EXPECT_EQ(line->pen().color(), QColor(70, 70, 70));
            EXPECT_TRUE(line->pen().isCosmetic());
            EXPECT_EQ(line->pen().widthF(), 0.0);
            EXPECT_EQ(line->zValue(), 0.0);
        } else if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item)) {
            origin = text;
        }
    }
    // 102 cosmetic grid lines, no item beyond 3500 plus half a unit, and one text item for the
    // origin.
    EXPECT_EQ(gridLines, 102);
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->toPlainText(), QStringLiteral("(0,0)"));
    EXPECT_EQ(origin->pos(), QPointF(0, 0));
    EXPECT_EQ(view->scene()->backgroundBrush().color(), QColor(40, 40, 43));
    const QRectF grid = view->scene()->itemsBoundingRect();
    EXPECT_LE(grid.right(), 3500.6);
    EXPECT_LE(grid.bottom(), 3500.6);
}

// The plain wheel and the releases of "=" and "-" zoom; a modifier gives the wheel to the tools.
TEST_F(Home2DViewTest, ViewportHandlerTable)
{
    // Wheels go to the viewport and keys to the view; zoom is checked against the 1.0 each row
    // starts at.
    struct Row { const char* name; std::function<std::unique_ptr<QInputEvent>()> make; float zoom; bool reachesTool; };
    // A zero wheel zooms out, like a negative one; "+" and a press of "=" do not zoom and reach
    // the tool instead.
    const Row rows[] = {
        {"wheel up", [] { return wheelEvent(120); }, 1.25f, false},
        {"wheel down", [] { return wheelEvent(-120); }, 0.75f, false},
        {"wheel zero", [] { return wheelEvent(0); }, 0.75f, false},
        {"shift wheel", [] { return wheelEvent(120, Qt::ShiftModifier); }, 1.0f, true},
        {"ctrl wheel", [] { return wheelEvent(-120, Qt::ControlModifier); }, 1.0f, true},
        {"= up", [] { return keyEvent(QEvent::KeyRelease, Qt::Key_Equal); }, 1.25f, false},
        {"shift = up", [] { return keyEvent(QEvent::KeyRelease, Qt::Key_Equal, Qt::ShiftModifier); }, 1.25f, false},
        {"ctrl - up", [] { return keyEvent(QEvent::KeyRelease, Qt::Key_Minus, Qt::ControlModifier); }, 0.75f, false},
        {"- up", [] { return keyEvent(QEvent::KeyRelease, Qt::Key_Minus); }, 0.75f, false},
        {"+ up", [] { return keyEvent(QEvent::KeyRelease, Qt::Key_Plus); }, 1.0f, true},
        {"= down", [] { return keyEvent(QEvent::KeyPress, Qt::Key_Equal); }, 1.0f, true},
    };
    for (const Row& row : rows) {
        view->setZoomPercent(100);
        log.clear();
        auto event = row.make();
        send(event->type() == QEvent::Wheel ? view->viewport() : static_cast<QWidget*>(view.get()), event.get());
        EXPECT_FLOAT_EQ(view->zoom(), row.zoom) << row.name;
        EXPECT_EQ(!log.empty(), row.reachesTool) << row.name;
    }
}

// The first document comes on the first tick; until then the view ignores input.
TEST_F(Home2DViewTest, InputBeforeTheDocumentExistsDoesNothing)
{
    // With no current document every kind of input is dropped: nothing is logged, no pan starts
    // and zoom stays at 1.0.
    HomeDocument::current()->clear();
    HomeDocument::current()->destroy();
    ASSERT_EQ(HomeDocument::current(), nullptr);
    sendMouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonPress, {10, 10}, Qt::MiddleButton);
    auto wheel = wheelEvent(120);
    send(view->viewport(), wheel.get());
    auto keyUp = keyEvent(QEvent::KeyRelease, Qt::Key_Equal);
    send(view.get(), keyUp.get());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(view->isPanning());
    EXPECT_FLOAT_EQ(view->zoom(), 1.0f);

    // The scene hears of the new document and follows it.
    HomeDocument::newDocument()->addEntity(new HomeWall());
    // 102 grid lines, then the label, the tip and its text, then the wall item and its six
    // children.
    EXPECT_EQ(view->scene()->items().size(), 102 + 3 + 7);  // grid, label, tip and its text, wall item with six children
    send(view->viewport(), wheel.get());
    sendMouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    // After the new document the same wheel zooms, and a press reaches the tool.
    EXPECT_FLOAT_EQ(view->zoom(), 1.25f);
    EXPECT_EQ(log, (Log{"tool:press"}));
}

} // namespace
