/*
 * Drives a FramelessWindow attached to a bare QWidget through mouse events sent to the native
 * window handle, as the window system would deliver them. The tests check moving, resizing, cursor
 * shapes, the presses that must still reach child widgets, and maximise, restore and minimise.
 * setCaptionButtons hands the frame the four buttons laid out across the top, which leave the
 * caption strip between them. The offscreen platform refuses system moves, so the frame's own drag
 * handling changes the geometry.
 */
#include "app/FramelessWindow.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the presses that reach it: the client area keeps its own mouse.
class ClientArea : public QWidget
{
public:
    using QWidget::QWidget;
    // Tests expect 0 after drags on the border or caption, and 1 after a drag that starts inside
    // the client area.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A plain window laid out as the main window is: the ribbon's caption buttons along the
// top (application button 91 × 26, minimise at x 300), the client area below.
class FramelessWindowTest : public ::testing::Test
{
protected:
    // The window is 400 × 300 at (50, 60), so in screen coordinates the caption strip spans x
    // 141–349 between the application and minimise buttons. Its border bands are the outer 3
    // pixels.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        frame = new FramelessWindow(window.get());
        appButton = new QPushButton(window.get());
        appButton->setGeometry(0, 0, 91, 26);
        minimizeButton = new QPushButton(window.get());
        minimizeButton->setGeometry(300, 0, 32, 26);
        maxRestoreButton = new QPushButton(window.get());
        maxRestoreButton->setGeometry(333, 0, 32, 26);
        closeButton = new QPushButton(window.get());
        closeButton->setGeometry(366, 0, 34, 26);
        client = new ClientArea(window.get());
        client->setGeometry(3, 30, 394, 267);
        // The buttons are registered before the window is shown, so the first mouse event already
        // knows the caption's gaps.
        frame->setCaptionButtons(appButton, minimizeButton, closeButton, maxRestoreButton);
        window->setGeometry(start);
        window->show();
        // Events go to windowHandle(), which needs an exposed native window. The second check
        // makes sure the platform placed the window exactly at start, since every expected
        // rectangle is built from it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_EQ(window->geometry(), start);
    }

    void TearDown() override { window.reset(); }

    // A mouse event as the window system hands it to the window, at a screen position.
    // The left button is down from a press to its release.
    void send(QEvent::Type type, const QPoint& global)
    {
        // leftDown makes moves between a press and its release carry the left button in their
        // button state, as a real drag does.
        if (type == QEvent::MouseButtonPress)
            leftDown = true;
        if (type == QEvent::MouseButtonRelease)
            leftDown = false;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // For example, global (250, 70) with the window at (50, 60) gives local (200, 10), inside
        // the caption strip.
        const QPointF local = QPointF(global - window->geometry().topLeft());
        QMouseEvent event(type, local, local, QPointF(global), button, leftDown ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        // The event is sent to the QWindow rather than the QWidget, so the frame sees it at the
        // point where the window system hands it over.
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }

    void drag(const QPoint& from, const QPoint& to)
    {
        send(QEvent::MouseButtonPress, from);
        // A move at the midpoint makes the drag take two steps, not one jump.
        send(QEvent::MouseMove, (from + to) / 2);
        send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
    }

    const QRect start{50, 60, 400, 300};
    std::unique_ptr<QWidget> window;
    FramelessWindow* frame = nullptr;
    QPushButton* appButton = nullptr;
    QPushButton* minimizeButton = nullptr;
    QPushButton* maxRestoreButton = nullptr;
    QPushButton* closeButton = nullptr;
    ClientArea* client = nullptr;
    bool leftDown = false;
};

TEST_F(FramelessWindowTest, TheWindowHasNoSystemFrame)
{
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// The offscreen platform, like an X server without a window manager, refuses a system
// move or resize, so these go by hand.
TEST_F(FramelessWindowTest, DragsByHandWhereTheWindowSystemDoesNot)
{
    // The ASSERT makes sure the hand-made drag path is the one being tested. (250, 70) is local
    // (200, 10), in the caption: the window moves by (50, 50). (250, 61) is local y 1, in the top
    // band: the top goes down by 10 and the height shrinks to 290.
    ASSERT_FALSE(window->windowHandle()->startSystemMove());
    struct Case
    {
        QPoint from;
        QPoint to;
        QRect expected;
        const char* why;
    };
    const Case cases[] = {
        {{250, 70}, {300, 120}, {100, 110, 400, 300}, "the caption strip moves the window"},
        {{449, 359}, {499, 389}, {50, 60, 450, 330}, "the bottom-right corner resizes"},
        {{50, 200}, {30, 260}, {30, 60, 420, 300}, "the left edge resizes, the right edge stays"},
        {{250, 61}, {250, 71}, {50, 70, 400, 290}, "the top band over the caption resizes"},
    };
    for (const Case& c : cases) {
        // Each row starts from the same rectangle, so the rows do not depend on one another.
        window->setGeometry(start);
        drag(c.from, c.to);
        EXPECT_EQ(window->geometry(), c.expected) << c.why;
        // A move after the release must not change the geometry: the release has to end the drag.
        send(QEvent::MouseMove, c.to + QPoint(40, 40));
        EXPECT_EQ(window->geometry(), c.expected) << c.why << ": the release ends the drag";
    }
    EXPECT_EQ(client->presses, 0);
}

TEST_F(FramelessWindowTest, ClientAreaAndButtonsKeepTheirPresses)
{
    int appClicks = 0;
    QObject::connect(appButton, &QPushButton::clicked, [&appClicks] { ++appClicks; });
    // This drag starts at local (200, 140), inside the client area, so the press goes to the
    // client and the window does not move. (100, 70) is local (50, 10), over the application
    // button.
    drag({250, 200}, {300, 250});
    EXPECT_EQ(client->presses, 1);
    send(QEvent::MouseButtonPress, {100, 70});
    send(QEvent::MouseButtonRelease, {100, 70});
    EXPECT_EQ(appClicks, 1);
    EXPECT_EQ(window->geometry(), start);
}

TEST_F(FramelessWindowTest, TheBorderShowsAResizeCursorAndOnlyThere)
{
    // The resize cursor is an application-wide override cursor. The caption clears it, and hiding
    // the window must clear it too, or the shape would outlive the window.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    send(QEvent::MouseMove, {50, 200});
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    send(QEvent::MouseMove, {449, 359});
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeFDiagCursor);
    send(QEvent::MouseMove, {250, 70});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the caption keeps the arrow";
    send(QEvent::MouseMove, {250, 61});
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeVerCursor);
    window->hide();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FramelessWindowTest, MaximiseFillsTheScreenAndRestoreGivesBackTheExactRectangle)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // start appears again after a rectangle partly off screen, which shows that each maximise
    // saves the current rectangle afresh. The icons are compared as 16-pixel images, because two
    // QIcon objects are not compared by content.
    for (const QRect& before : {start, QRect(-20, 35, 333, 222), start}) {
        window->setGeometry(before);
        frame->onMaxRestoreClick();
        EXPECT_TRUE(frame->isMaximised());
        EXPECT_EQ(window->geometry(), available);
        EXPECT_EQ(maxRestoreButton->icon().pixmap(16).toImage(),
                  QIcon(QLatin1String(FramelessWindow::restoreIcon)).pixmap(16).toImage());
        frame->onMaxRestoreClick();
        EXPECT_FALSE(frame->isMaximised());
        EXPECT_EQ(window->geometry(), before);
        EXPECT_EQ(maxRestoreButton->icon().pixmap(16).toImage(),
                  QIcon(QLatin1String(FramelessWindow::maximiseIcon)).pixmap(16).toImage());
    }
}

// Once maximised, neither the left border nor the caption changes the cursor or the geometry.
TEST_F(FramelessWindowTest, AMaximisedWindowNeitherMovesNorResizes)
{
    frame->onMaxRestoreClick();
    const QRect maximised = window->geometry();
    const QPoint topLeft = maximised.topLeft();
    send(QEvent::MouseMove, topLeft + QPoint(1, 100));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    drag(topLeft + QPoint(1, 100), topLeft + QPoint(60, 150));
    drag(topLeft + QPoint(250, 10), topLeft + QPoint(300, 60));
    EXPECT_EQ(window->geometry(), maximised);
}

// Minimising a maximised window leaves isMaximised true.
TEST_F(FramelessWindowTest, MinimiseKeepsTheMaximisedState)
{
    frame->onMaxRestoreClick();
    frame->onMinimizeClick();
    EXPECT_TRUE(window->isMinimized());
    EXPECT_TRUE(frame->isMaximised());
}

} // namespace
