#pragma once

#include "app/FrameGeometry.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QAbstractButton;
class QMouseEvent;
class QWidget;
class QWindow;

// Gives a frameless top-level window back what its frame did: dragging by the caption
// strip and resizing by the 3-pixel border, through the window manager where there is
// one and by hand where there is none; and the program's own maximise and restore.
// A maximised window can neither be dragged nor resized.
class FramelessWindow : public QObject
{
    Q_OBJECT

public:
    // Makes the window frameless; a child of the window.
    explicit FramelessWindow(QWidget* window);
    ~FramelessWindow() override;

    // The ribbon's buttons that bound the caption strip, and the button whose icon shows
    // what a click on it does.
    void setCaptionButtons(QWidget* appButton, QWidget* minimizeButton, QWidget* closeButton,
                           QAbstractButton* maxRestoreButton);

    // The actions of the minimise and the maximise/restore buttons.
    void onMinimizeClick();
    void onMaxRestoreClick();
    void setMaximised(bool maximise);
    // Places the window as a saved layout had it, on the screens there are now.
    void restore(const QRect& normal, bool maximise);

    bool isMaximised() const { return maximised; }
    // The rectangle a restore brings back: the window's own while it is not maximised.
    QRect normalGeometry() const;

    static const char* const maximiseIcon;
    static const char* const restoreIcon;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateMaxRestoreIcon();
    void watchWindowHandle();
    CaptionGeometry caption() const;
    FrameHit hitAt(const QPoint& globalPos) const;
    bool onPress(QMouseEvent* event);
    bool onMove(QMouseEvent* event);
    bool onRelease(QMouseEvent* event);
    void showEdgeCursor(FrameHit hit);

    QWidget* window;
    QPointer<QWindow> handle;
    QPointer<QWidget> appButton;
    QPointer<QWidget> minimizeButton;
    QPointer<QWidget> closeButton;
    QPointer<QAbstractButton> maxRestoreButton;

    QRect normalRect; // the window before the last maximise
    bool maximised = false;

    // A drag by hand, where the window manager does not take it.
    FrameHit dragHit = FrameHitNone;
    QPoint dragStart;
    QRect dragStartRect;

    FrameHit cursorHit = FrameHitNone;
};
