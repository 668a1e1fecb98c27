/*
 * Makes a frameless window movable, resizable and maximisable by filtering events on both the
 * widget and its native QWindow. Widget events keep the filter on the current native handle and
 * drop the edge cursor on hide. A left press on the native window first asks the window manager to
 * move or resize; only when it refuses are dragHit, dragStart and dragStartRect recorded, and
 * later moves reshape the window by hand until release. The maximised flag and normalRect are
 * shared by maximise, restore and the press handler, which ignores presses while maximised.
 */
#include "app/FramelessWindow.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

const char* const FramelessWindow::maximiseIcon = ":/icon/Resources/maxim_win.png";
const char* const FramelessWindow::restoreIcon = ":/icon/Resources/normal_win.png";

namespace {

// Maps a border hit to the edges startSystemResize takes; a corner gives two, e.g. FrameHitTopLeft
// gives TopEdge|LeftEdge, while None and Caption give no edges.
Qt::Edges edgesOf(FrameHit hit)
{
    switch (hit) {
    case FrameHitLeft: return Qt::LeftEdge;
    case FrameHitRight: return Qt::RightEdge;
    case FrameHitTop: return Qt::TopEdge;
    case FrameHitBottom: return Qt::BottomEdge;
    case FrameHitTopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case FrameHitTopRight: return Qt::TopEdge | Qt::RightEdge;
    case FrameHitBottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case FrameHitBottomRight: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}

// Called only for border hits: top-left and bottom-right share the falling diagonal, so the
// default covers the remaining corners, top-right and bottom-left.
Qt::CursorShape cursorOf(FrameHit hit)
{
    switch (hit) {
    case FrameHitLeft:
    case FrameHitRight: return Qt::SizeHorCursor;
    case FrameHitTop:
    case FrameHitBottom: return Qt::SizeVerCursor;
    case FrameHitTopLeft:
    case FrameHitBottomRight: return Qt::SizeFDiagCursor;
    default: return Qt::SizeBDiagCursor;
    }
}

bool isEdge(FrameHit hit)
{
    return hit != FrameHitNone && hit != FrameHitCaption;
}

QList<QRect> screenRects()
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    return screens;
}

} // namespace

FramelessWindow::FramelessWindow(QWidget* window)
    : QObject(window)
    , window(window)
{
    window->setWindowFlag(Qt::FramelessWindowHint);
    // The native window may not exist yet, and may be made anew later.
    window->installEventFilter(this);
    watchWindowHandle();
}

FramelessWindow::~FramelessWindow()
{
    // Pops any override cursor still pushed, so the application is not left with a resize arrow
    // after the window goes.
    showEdgeCursor(FrameHitNone);
}

void FramelessWindow::setCaptionButtons(QWidget* app, QWidget* minimize, QWidget* close,
                                        QAbstractButton* maxRestore)
{
    appButton = app;
    minimizeButton = minimize;
    closeButton = close;
    maxRestoreButton = maxRestore;
    updateMaxRestoreIcon();
}

void FramelessWindow::onMinimizeClick()
{
    window->showMinimized();
}

void FramelessWindow::onMaxRestoreClick()
{
    setMaximised(!maximised);
}

void FramelessWindow::setMaximised(bool maximise)
{
    if (maximise == maximised)
        return;
    // On maximise the current geometry goes into normalRect before the window takes the target
    // computed from all screens and the primary one; without a primary screen nothing changes, not
    // even the flag. The edge cursor is dropped because a maximised window cannot be resized.
    if (maximised) {
        window->setGeometry(normalRect);
        maximised = false;
    } else {
        const QScreen* primary = QGuiApplication::primaryScreen();
        if (!primary)
            return;
        normalRect = window->geometry();
        maximised = true;
        showEdgeCursor(FrameHitNone);
        window->setGeometry(
            maximiseTarget(screenRects(), primary->geometry(), primary->availableGeometry(), normalRect));
    }
    updateMaxRestoreIcon();
}

void FramelessWindow::restore(const QRect& normal, bool maximise)
{
    // Unmaximising first means the saved rectangle is applied to a normal window and normalRect is
    // not overwritten by it; without a primary screen the saved rectangle is used as is and the
    // window stays unmaximised.
    setMaximised(false);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const RestoredPlacement placement =
        primary ? restoredPlacement(normal, maximise, window->minimumSize(), screenRects(), primary->geometry(),
                                    primary->availableGeometry())
                : RestoredPlacement{normal, false};
    window->setGeometry(placement.normal);
    setMaximised(placement.maximised);
}

QRect FramelessWindow::normalGeometry() const
{
    return maximised ? normalRect : window->geometry();
}

void FramelessWindow::updateMaxRestoreIcon()
{
    if (maxRestoreButton)
        maxRestoreButton->setIcon(QIcon(QLatin1String(maximised ? restoreIcon : maximiseIcon)));
}

void FramelessWindow::watchWindowHandle()
{
    QWindow* current = window->windowHandle();
    if (current == handle)
        return;
    handle = current;
    // The native window sees every mouse event before the widgets inside it do.
    if (handle)
        handle->installEventFilter(this);
}

CaptionGeometry FramelessWindow::caption() const
{
    if (!appButton || !minimizeButton || !closeButton)
        return {};
    return {appButton->width(), closeButton->height(), minimizeButton->x()};
}

FrameHit FramelessWindow::hitAt(const QPoint& globalPos) const
{
    return frameHitTest(window->geometry(), globalPos, caption());
}

bool FramelessWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window) {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            watchWindowHandle();
        else if (event->type() == QEvent::Hide)
            showEdgeCursor(FrameHitNone);
        return false;
    }
    if (watched != handle)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: return onPress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return onMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return onRelease(static_cast<QMouseEvent*>(event));
    case QEvent::Leave: showEdgeCursor(FrameHitNone); return false;
    default: return false;
    }
}

bool FramelessWindow::onPress(QMouseEvent* event)
{
    if (maximised || event->button() != Qt::LeftButton)
        return false;
    const QPoint globalPos = event->globalPosition().toPoint();
    const FrameHit hit = hitAt(globalPos);
    if (hit == FrameHitNone)
        return false;
    // A caption press moves and a border press resizes through the window manager; when it
    // refuses, the press is recorded for a drag by hand. Either way the press is consumed, so the
    // widgets below never see it.
    const bool systemTookIt = hit == FrameHitCaption ? handle->startSystemMove() : handle->startSystemResize(edgesOf(hit));
    if (!systemTookIt) {
        dragHit = hit;
        dragStart = globalPos;
        dragStartRect = window->geometry();
    }
    return true;
}

bool FramelessWindow::onMove(QMouseEvent* event)
{
    const QPoint globalPos = event->globalPosition().toPoint();
    if (dragHit != FrameHitNone) {
        // Each move is measured from the press rather than the previous move, so a lost move event
        // loses nothing; the minimum size is kept at least 1 by 1.
        window->setGeometry(draggedGeometry(dragStartRect, dragHit, globalPos - dragStart,
                                            window->minimumSize().expandedTo(QSize(1, 1)), window->maximumSize()));
        return true;
    }
    // Only a hovering mouse over a window that is not maximised updates the edge cursor.
    if (!maximised && event->buttons() == Qt::NoButton)
        showEdgeCursor(hitAt(globalPos));
    return false;
}

bool FramelessWindow::onRelease(QMouseEvent* event)
{
    if (dragHit == FrameHitNone || event->button() != Qt::LeftButton)
        return false;
    dragHit = FrameHitNone;
    return true;
}

void FramelessWindow::showEdgeCursor(FrameHit hit)
{
    // Only the border bands change the cursor; elsewhere the widgets' own cursors show.
    if (!isEdge(hit))
        hit = FrameHitNone;
    if (hit == cursorHit)
        return;
    // The first edge pushes one override cursor, moving between edges replaces it and leaving the
    // border pops it, so this class never holds more than one entry on the override stack.
    if (cursorHit == FrameHitNone)
        QGuiApplication::setOverrideCursor(cursorOf(hit));
    else if (hit == FrameHitNone)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::changeOverrideCursor(cursorOf(hit));
    cursorHit = hit;
}
