/*
 * Sets the widget cursor while marking it set for the current move, and maps widget pixels to
 * metres: 140 scene units become 2 m.
 */
#include "view/IView2D.h"

#include <QGraphicsView>
#include <QMouseEvent>

void IView2D::setCursorShape(Qt::CursorShape shape)
{
    setCursorSet();
    widget()->setCursor(shape);
}

Vec2 IView2D::mapToWorld(int x, int y)
{
    return mapToScene(x, y) * (1.0f / 70.0f);
}

Vec2 IView2D::mapToWorld(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return mapToWorld(p.x(), p.y());
}
