/*
 * Clamps a window's position into an area, one axis at a time.
 */
#include "app/PanelPlacement.h"

#include <algorithm>

namespace {

int placeAlong(int wanted, int extent, int first, int last)
{
    // Wanted 90, extent 20, area 0 to 99: the furthest start that still fits is 99 + 1 - 20 = 80,
    // so the result is 80.
    return std::max(first, std::min(wanted, last + 1 - extent));
}

} // namespace

QPoint placeInside(QPoint wanted, QSize size, const QRect& available)
{
    return QPoint(placeAlong(wanted.x(), size.width(), available.left(), available.right()),
                  placeAlong(wanted.y(), size.height(), available.top(), available.bottom()));
}
