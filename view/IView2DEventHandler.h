#pragma once

class IView2D;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// A tool of the plan view. Each event operation answers whether the tool handled
// the event, which ends its dispatch.
class IView2DEventHandler
{
public:
    virtual ~IView2DEventHandler() = default;

    virtual bool mousePressEvent(QMouseEvent* event, IView2D* view);
    virtual bool mouseReleaseEvent(QMouseEvent* event, IView2D* view);
    virtual bool mouseMoveEvent(QMouseEvent* event, IView2D* view);
    virtual bool wheelEvent(QWheelEvent* event, IView2D* view);
    virtual bool keyPressEvent(QKeyEvent* event, IView2D* view);
    virtual bool keyReleaseEvent(QKeyEvent* event, IView2D* view);
    virtual void activate();
    virtual void deactivate();

    bool isEnabled() const { return m_enabled; }

protected:
    bool m_enabled = true;
};
