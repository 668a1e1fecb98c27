#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of the given size goes so that it stays within the available area:
// where it is wanted when it fits, otherwise moved in only as far as needed. A window
// larger than the area keeps its left or top edge on the area's.
QPoint placeInside(QPoint wanted, QSize size, const QRect& available);
