#pragma once

#include "model/Vec2.h"

#include <Qt>

class QGraphicsView;
class QHomeScene2D;
class QMouseEvent;
class QString;

// What tools, overlays and panels know of the plan view.
class IView2D
{
public:
    virtual ~IView2D() = default;

    // Widget pixels to scene units.
    virtual Vec2 mapToScene(int x, int y) = 0;
    virtual QHomeScene2D* scene() = 0;
    virtual QGraphicsView* widget() = 0;
    // An empty text hides the tip.
    virtual void showTip(const QString& text) = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void setZoomPercent(int percent) = 0;
    virtual float zoom() = 0;
    // Scene units to an integer widget point.
    virtual Vec2 mapFromScene(Vec2 scenePoint) = 0;

    // True when a tool set the widget cursor during the current mouse move.
    bool isCursorSet() const { return m_cursorSet; }
    void setCursorSet() { m_cursorSet = true; }
    void clearCursorSet() { m_cursorSet = false; }
    void setCursorShape(Qt::CursorShape shape);

    // Widget pixels to model metres.
    Vec2 mapToWorld(int x, int y);
    Vec2 mapToWorld(const QMouseEvent* event);

private:
    bool m_cursorSet = false;
};
