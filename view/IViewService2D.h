#pragma once

#include "model/IService.h"

#include <array>
#include <cstddef>

class IView2D;
class IView2DEventHandler;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// Holds the plan view and four tool slots, and offers every input event of the view
// to the slots in order until one handles it. Slot 0 holds the view's zoom handler,
// slot 1 the current tool.
class IViewService2D : public IService
{
public:
    static constexpr int slotCount = 4;

    // The registered service, looked up once it exists.
    static IViewService2D* instance();

    void setView(IView2D* view) { m_view = view; }
    IView2D* view() const { return m_view; }

    // Deactivates the slot's handler, activates the new one (if any), stores it.
    void setHandler(IView2DEventHandler* handler, int slot);
    IView2DEventHandler* handler(int slot) const { return m_handlers.at(std::size_t(slot)); }
    // Empties slots 1 to 3 in that order; slot 0 stays.
    void clearHandlers();

    void mousePressEvent(QMouseEvent* event);
    void mouseReleaseEvent(QMouseEvent* event);
    void mouseMoveEvent(QMouseEvent* event);
    void wheelEvent(QWheelEvent* event);
    void keyPressEvent(QKeyEvent* event);
    void keyReleaseEvent(QKeyEvent* event);

private:
    template <typename Event>
    bool dispatch(bool (IView2DEventHandler::*operation)(Event*, IView2D*), Event* event);

    std::array<IView2DEventHandler*, slotCount> m_handlers = {};
    IView2D* m_view = nullptr;
};
