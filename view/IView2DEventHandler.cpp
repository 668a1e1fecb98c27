/*
 * Default tool behaviour: every event operation returns false, so dispatch goes on to the next
 * slot, and activate and deactivate do nothing.
 */
#include "view/IView2DEventHandler.h"

bool IView2DEventHandler::mousePressEvent(QMouseEvent*, IView2D*)
{
    return false;
}

bool IView2DEventHandler::mouseReleaseEvent(QMouseEvent*, IView2D*)
{
    return false;
}

bool IView2DEventHandler::mouseMoveEvent(QMouseEvent*, IView2D*)
{
    return false;
}

bool IView2DEventHandler::wheelEvent(QWheelEvent*, IView2D*)
{
    return false;
}

bool IView2DEventHandler::keyPressEvent(QKeyEvent*, IView2D*)
{
    return false;
}

bool IView2DEventHandler::keyReleaseEvent(QKeyEvent*, IView2D*)
{
    return false;
}

void IView2DEventHandler::activate()
{
}

void IView2DEventHandler::deactivate()
{
}
