/*
 * Handles zoom only. Mouse presses, releases and moves are always passed on. The plain wheel zooms
 * in on a positive delta and out otherwise, and releasing "=" or "-" zooms in or out.
 */
#include "view/ViewportHandler.h"

#include "view/IView2D.h"
#include "view/WheelDelta.h"

#include <QKeyEvent>
#include <QWheelEvent>

bool ViewportHandler::mousePressEvent(QMouseEvent*, IView2D*)
{
    return false;
}

bool ViewportHandler::mouseReleaseEvent(QMouseEvent*, IView2D*)
{
    return false;
}

bool ViewportHandler::mouseMoveEvent(QMouseEvent*, IView2D*)
{
    return false;
}

bool ViewportHandler::wheelEvent(QWheelEvent* event, IView2D* view)
{
    // With a modifier held the wheel belongs to the tools.
    if (event->modifiers() != Qt::NoModifier)
        return false;
    // A zero delta counts as zooming out.
    if (wheelDelta(event) > 0)
        view->zoomIn();
    else
        view->zoomOut();
    return true;
}

bool ViewportHandler::keyReleaseEvent(QKeyEvent* event, IView2D* view)
{
    switch (event->key()) {
    case Qt::Key_Equal:
        view->zoomIn();
        return true;
    case Qt::Key_Minus:
        view->zoomOut();
        return true;
    default:
        // Every other key is left to later tools.
        return false;
    }
}
