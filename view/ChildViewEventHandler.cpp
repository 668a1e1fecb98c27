/*
 * Combines several child handlers into one tool. Each mouse or key event goes to the non-null,
 * enabled children in slot order and stops at the first child that returns true. A press that no
 * child takes falls back to the base class's button handling. Release, move and key events return
 * false instead. Activation and deactivation reach every set child, enabled or not, and
 * deactivation ends with the base's.
 */
#include "view/ChildViewEventHandler.h"

// Every slot starts null, so offer, activate and deactivate skip any slot setChild has not filled.
ChildViewEventHandler::ChildViewEventHandler(int count)
    : m_children(std::size_t(count), nullptr)
{
}

void ChildViewEventHandler::setChild(IView2DEventHandler* handler, int index)
{
    // at() throws std::out_of_range for an index outside the constructor's count.
    m_children.at(std::size_t(index)) = handler;
}

template <typename Event>
bool ChildViewEventHandler::offer(bool (IView2DEventHandler::*operation)(Event*, IView2D*), Event* event,
                                  IView2D* view)
{
    // Slot order is priority: if children 0 and 1 would both handle a press, only child 0 sees it.
    for (IView2DEventHandler* child : m_children) {
        if (child && child->isEnabled() && (child->*operation)(event, view))
            return true;
    }
    return false;
}

bool ChildViewEventHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    if (offer(&IView2DEventHandler::mousePressEvent, event, view))
        return true;
    return WithButtonViewHandler::mousePressEvent(event, view);
}

bool ChildViewEventHandler::mouseReleaseEvent(QMouseEvent* event, IView2D* view)
{
    return offer(&IView2DEventHandler::mouseReleaseEvent, event, view);
}

bool ChildViewEventHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    return offer(&IView2DEventHandler::mouseMoveEvent, event, view);
}

bool ChildViewEventHandler::keyPressEvent(QKeyEvent* event, IView2D* view)
{
    return offer(&IView2DEventHandler::keyPressEvent, event, view);
}

bool ChildViewEventHandler::keyReleaseEvent(QKeyEvent* event, IView2D* view)
{
    return offer(&IView2DEventHandler::keyReleaseEvent, event, view);
}

void ChildViewEventHandler::activate()
{
    for (IView2DEventHandler* child : m_children)
        if (child)
            child->activate();
}

void ChildViewEventHandler::deactivate()
{
    for (IView2DEventHandler* child : m_children)
        if (child)
            child->deactivate();
    WithButtonViewHandler::deactivate();
}
