/*
 * Routes each input event of the plan view through the four slots, slot 0 first, stopping at the
 * first handler that returns true. Tool changes go through setHandler, which deactivates the old
 * handler before it activates the new one and only then stores it.
 */
#include "view/IViewService2D.h"

#include "model/ServiceRegistry.h"
#include "view/IView2D.h"
#include "view/IView2DEventHandler.h"

#include <QGraphicsView>

IViewService2D* IViewService2D::instance()
{
    // Cached after the first lookup that finds the service; until it is registered, each call
    // looks again.
    static IViewService2D* service = nullptr;
    if (!service)
        service = findService<IViewService2D>("IViewService2D");
    return service;
}

void IViewService2D::setHandler(IView2DEventHandler* handler, int slot)
{
    // at() throws std::out_of_range for a slot outside 0 to 3. Setting the handler a slot already
    // holds deactivates it and then activates it again.
    IView2DEventHandler*& held = m_handlers.at(std::size_t(slot));
    if (held)
        held->deactivate();
    if (handler)
        handler->activate();
    held = handler;
}

void IViewService2D::clearHandlers()
{
    for (int slot = 1; slot < slotCount; ++slot)
        setHandler(nullptr, slot);
}

template <typename Event>
bool IViewService2D::dispatch(bool (IView2DEventHandler::*operation)(Event*, IView2D*), Event* event)
{
    for (IView2DEventHandler* handler : m_handlers) {
        if (handler && (handler->*operation)(event, m_view))
            return true;
    }
    return false;
}

void IViewService2D::mousePressEvent(QMouseEvent* event)
{
    dispatch(&IView2DEventHandler::mousePressEvent, event);
}

void IViewService2D::mouseReleaseEvent(QMouseEvent* event)
{
    dispatch(&IView2DEventHandler::mouseReleaseEvent, event);
}

void IViewService2D::mouseMoveEvent(QMouseEvent* event)
{
    // Cleared before the dispatch, so that isCursorSet afterwards reports only a cursor that a
    // tool set during this move.
    if (m_view)
        m_view->clearCursorSet();
    const bool handled = dispatch(&IView2DEventHandler::mouseMoveEvent, event);
    // A cursor stays only when a tool took the move or set it during the move.
    if (!handled && m_view && !m_view->isCursorSet())
        m_view->widget()->unsetCursor();
}

void IViewService2D::wheelEvent(QWheelEvent* event)
{
    dispatch(&IView2DEventHandler::wheelEvent, event);
}

void IViewService2D::keyPressEvent(QKeyEvent* event)
{
    dispatch(&IView2DEventHandler::keyPressEvent, event);
}

void IViewService2D::keyReleaseEvent(QKeyEvent* event)
{
    dispatch(&IView2DEventHandler::keyReleaseEvent, event);
}
