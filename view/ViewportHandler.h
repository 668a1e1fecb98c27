#pragma once

#include "view/IView2DEventHandler.h"

// The view's default tool in slot 0: the plain wheel and the release of "=" or "-" zoom.
class ViewportHandler : public IView2DEventHandler
{
public:
    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseReleaseEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    bool wheelEvent(QWheelEvent* event, IView2D* view) override;
    bool keyReleaseEvent(QKeyEvent* event, IView2D* view) override;
};
