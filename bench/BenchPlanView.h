#pragma once

// The plan view a benchmark drives: the services it and its tools use, the view itself
// and a new document for the caller to fill. The view is made once and kept to the end
// of the process, as the program keeps it; it must not outlive the application object.
#include "model/HomeDocument.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "view/Home2DView.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"

#include <QApplication>
#include <QMouseEvent>

// A view of 1600 by 1000 pixels over a new, empty document.
inline Home2DView* makeBenchPlanView()
{
    ServiceRegistry& registry = ServiceRegistry::instance();
    registry.registerService(new IViewService2D(), "IViewService2D");
    registry.registerService(new ICommandManager(), "ICommandManager");
    registry.registerService(new I2DSceneManager(), "I2DSceneManager");
    registry.registerService(new IObjectEditor(), "IObjectEditor");
    auto* view = new Home2DView();
    view->resize(1600, 1000);
    HomeDocument::newDocument();
    return view;
}

// Shows the view without scroll bars, so that its viewport is the whole 1600 by 1000.
inline void showBenchPlanView(Home2DView* view)
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->show();
}

// One shown view for the whole run, made at the first call.
inline Home2DView* sharedBenchPlanView()
{
    static Home2DView* instance = [] {
        Home2DView* made = makeBenchPlanView();
        showBenchPlanView(made);
        return made;
    }();
    return instance;
}

// The pixel of the viewport over a point of the plan, in metres.
inline QPointF benchPixelAt(Home2DView* view, Vec2 metres)
{
    const Vec2 pixel = view->mapFromScene(metres * 70.0f);
    return QPointF(pixel.x, pixel.y);
}

// A mouse event sent to the viewport, as the window system sends it.
inline void sendBenchMouse(Home2DView* view, QEvent::Type type, QPointF pixel, Qt::MouseButton button,
                           Qt::MouseButtons held)
{
    QMouseEvent event(type, pixel, pixel, button, held, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}
