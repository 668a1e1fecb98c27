/*
 * Picks a wheel event's scroll amount, preferring its vertical delta.
 */
#include "view/WheelDelta.h"

#include <QWheelEvent>

int wheelDelta(const QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    return delta.y() != 0 ? delta.y() : delta.x();
}
