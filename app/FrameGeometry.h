#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// What a point of a frameless window stands for, as the frame would have answered.
enum FrameHit
{
    FrameHitNone = 0,
    FrameHitCaption = 2,
    FrameHitLeft = 10,
    FrameHitRight = 11,
    FrameHitTop = 12,
    FrameHitTopLeft = 13,
    FrameHitTopRight = 14,
    FrameHitBottom = 15,
    FrameHitBottomLeft = 16,
    FrameHitBottomRight = 17,
};

// The caption strip of the ribbon: from the application button's right end to the
// minimise button, as high as the close button.
struct CaptionGeometry
{
    int appButtonWidth = 0;
    int captionHeight = 0;
    int minimizeX = 0;
};

constexpr int frameBorderWidth = 3;

// The window's rectangle in screen coordinates and a cursor position on the screen. The
// 3-pixel border bands resize (a corner where two meet); the caption strip moves; the
// rest, the buttons among it, is the window's own.
FrameHit frameHitTest(const QRect& window, const QPoint& cursor, const CaptionGeometry& caption);

// The window's rectangle after the mouse went `delta` from where it pressed `hit`,
// keeping the size within the bounds and the opposite edges in place.
QRect draggedGeometry(const QRect& start, FrameHit hit, const QPoint& delta, const QSize& minimum,
                      const QSize& maximum);

// The rectangle of the program's own maximise: the screen that holds most of the window
// (the first on a tie, or when none holds any of it), less the primary screen's reserved
// height (its panels), below the primary's top panels. None when there is no screen.
QRect maximiseTarget(const QList<QRect>& screens, const QRect& primary, const QRect& primaryAvailable,
                     const QRect& window);

// Where a window restored from a saved layout goes, and whether it starts maximised.
struct RestoredPlacement
{
    QRect normal;
    bool maximised = false;
};

// The usable area is that of the screen holding most of the window, as the own maximise
// fills it. A window lying wholly on it stays where it was; one partly off it is moved
// onto it; one too large for it is maximised there, its normal rectangle shrunk to fit.
// The size is never below the minimum. A window closed maximised starts maximised.
RestoredPlacement restoredPlacement(const QRect& saved, bool maximised, const QSize& minimum,
                                    const QList<QRect>& screens, const QRect& primary,
                                    const QRect& primaryAvailable);
