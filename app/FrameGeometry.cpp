/*
 * Computes window geometry for a frameless window: which frame part a cursor is over, the
 * rectangle after a move or resize drag, the area the program's own maximise fills, and where a
 * saved window is restored. A drag pairs frameHitTest at the press with draggedGeometry while the
 * mouse moves; restoredPlacement relies on maximiseTarget for its usable area. Every function
 * takes plain rectangles and sizes in screen coordinates, with no window or screen objects.
 */
#include "app/FrameGeometry.h"

#include "app/PanelPlacement.h"

#include <algorithm>
#include <utility>

namespace {

// QRect's right() and bottom() are the last pixels inside; the frame counts from the
// first pixels outside.
int rightOutside(const QRect& r)
{
    return r.x() + r.width();
}

int bottomOutside(const QRect& r)
{
    return r.y() + r.height();
}

// These group the eight border hits by edge, so a corner drags both of its edges.
bool isLeft(FrameHit hit)
{
    return hit == FrameHitLeft || hit == FrameHitTopLeft || hit == FrameHitBottomLeft;
}

bool isRight(FrameHit hit)
{
    return hit == FrameHitRight || hit == FrameHitTopRight || hit == FrameHitBottomRight;
}

bool isTop(FrameHit hit)
{
    return hit == FrameHitTop || hit == FrameHitTopLeft || hit == FrameHitTopRight;
}

bool isBottom(FrameHit hit)
{
    return hit == FrameHitBottom || hit == FrameHitBottomLeft || hit == FrameHitBottomRight;
}

// One axis of a resize: the span from `position`, `length` long, with its start or its end
// dragged by delta; the other end stays.
std::pair<int, int> draggedSpan(int position, int length, int delta, bool dragsStart, int minimum, int maximum)
{
    const int wanted = length + (dragsStart ? -delta : delta);
    // std::max keeps clamp's lower bound no greater than its upper one; with a maximum below the
    // minimum the size becomes the minimum.
    const int size = std::clamp(wanted, minimum, std::max(minimum, maximum));
    // Dragging the start keeps the end fixed: position 100, length 400, delta 50 and minimum 200
    // give wanted 350 and a span starting at 150.
    return {dragsStart ? position + length - size : position, size};
}

long long overlapArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // The product is taken in long long so that large screens cannot overflow int; no overlap
    // gives 0.
    return common.isEmpty() ? 0 : (long long)common.width() * common.height();
}

} // namespace

FrameHit frameHitTest(const QRect& window, const QPoint& cursor, const CaptionGeometry& caption)
{
    const int x = cursor.x();
    const int y = cursor.y();
    const int dx = x - window.x();
    const int dy = y - window.y();
    const bool left = window.x() <= x && x < window.x() + frameBorderWidth;
    // With a window at x 100 and width 800, the left band is x 100 to 102 and the right band x 897
    // to 899.
    const bool right = rightOutside(window) - frameBorderWidth <= x && x < rightOutside(window);
    const bool top = window.y() <= y && y < window.y() + frameBorderWidth;
    const bool bottom = bottomOutside(window) - frameBorderWidth <= y && y < bottomOutside(window);

    // Each test that holds replaces the answer so far: corners beat edges, edges beat the caption.
    FrameHit hit = FrameHitNone;
    // Strict bounds: the pixel right after the application button, and the minimise button itself,
    // are not caption.
    if (0 < dy && dy < caption.captionHeight && caption.appButtonWidth < dx && dx < caption.minimizeX)
        hit = FrameHitCaption;
    if (left)
        hit = FrameHitLeft;
    if (right)
        hit = FrameHitRight;
    if (bottom)
        hit = FrameHitBottom;
    if (top)
        hit = FrameHitTop;
    if (left && bottom)
        hit = FrameHitBottomLeft;
    if (right && bottom)
        hit = FrameHitBottomRight;
    if (left && top)
        hit = FrameHitTopLeft;
    if (right && top)
        hit = FrameHitTopRight;
    return hit;
}

QRect draggedGeometry(const QRect& start, FrameHit hit, const QPoint& delta, const QSize& minimum,
                      const QSize& maximum)
{
    // A caption drag moves the window without changing its size.
    if (hit == FrameHitCaption)
        return start.translated(delta);
    QRect result = start;
    // Horizontal and vertical spans are dragged independently, so a corner hit changes both, each
    // clamped to its own bound.
    if (isLeft(hit) || isRight(hit)) {
        const auto [x, width] =
            draggedSpan(start.x(), start.width(), delta.x(), isLeft(hit), minimum.width(), maximum.width());
        result.setRect(x, result.y(), width, result.height());
    }
    if (isTop(hit) || isBottom(hit)) {
        const auto [y, height] =
            draggedSpan(start.y(), start.height(), delta.y(), isTop(hit), minimum.height(), maximum.height());
        result.setRect(result.x(), y, result.width(), height);
    }
    return result;
}

QRect maximiseTarget(const QList<QRect>& screens, const QRect& primary, const QRect& primaryAvailable,
                     const QRect& window)
{
    if (screens.isEmpty())
        return QRect();
    QRect chosen = screens.front();
    long long best = 0;
    for (const QRect& screen : screens) {
        const long long area = overlapArea(screen, window);
        // Only a strictly larger overlap replaces the choice, so a tie keeps the earlier screen
        // and no overlap keeps the first.
        if (area > best) {
            best = area;
            chosen = screen;
        }
    }
    // A panel at the top of the primary screen must not push the window past its bottom.
    const int reserve = std::max(0, primary.height() - primaryAvailable.height());
    // The reserve is subtracted on every screen, but the top is moved down only on the primary.
    const int top = chosen == primary ? primaryAvailable.y() : chosen.y();
    return QRect(chosen.x(), top, chosen.width(), chosen.height() - reserve);
}

RestoredPlacement restoredPlacement(const QRect& saved, bool maximised, const QSize& minimum,
                                    const QList<QRect>& screens, const QRect& primary,
                                    const QRect& primaryAvailable)
{
    // The saved size is grown to the minimum before any fit test.
    QRect normal(saved.topLeft(), saved.size().expandedTo(minimum));
    const QRect area = maximiseTarget(screens, primary, primaryAvailable, normal);
    // With no screen, or a window wholly inside the area, the saved rectangle and maximised flag
    // are kept.
    if (area.isEmpty() || area.contains(normal))
        return {normal, maximised};
    // The fit is judged before shrinking, so a window that had to shrink starts maximised.
    const bool fits = normal.width() <= area.width() && normal.height() <= area.height();
    normal.setSize(normal.size().boundedTo(area.size()));
    normal.moveTopLeft(placeInside(normal.topLeft(), normal.size(), area));
    return {normal, maximised || !fits};
}
