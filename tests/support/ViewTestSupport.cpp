/*
 * Gives view tests their services and input. viewService registers whichever of the view, command,
 * scene and object editor services is missing, and makes sure a document is current.
 * recordingPropertyManager registers one recording manager on first call. TestDeferredQueue holds
 * deferred operations so a test runs them one tick at a time. The event helpers build mouse, wheel
 * and key events and send them synchronously.
 */
#include "support/ViewTestSupport.h"

#include "model/HomeDocument.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QPointingDevice>

IViewService2D* viewService()
{
    ServiceRegistry& registry = ServiceRegistry::instance();
    // Each service is checked on its own, so repeated calls register nothing twice.
    if (!IViewService2D::instance())
        registry.registerService(new IViewService2D(), "IViewService2D");
    if (!ICommandManager::find())
        registry.registerService(new ICommandManager(), "ICommandManager");
    if (!I2DSceneManager::find())
        registry.registerService(new I2DSceneManager(), "I2DSceneManager");
    if (!IObjectEditor::instance())
        registry.registerService(new IObjectEditor(), "IObjectEditor");
    // A new document is made only when none is current, so an existing one is kept.
    if (!HomeDocument::current())
        HomeDocument::newDocument();
    return IViewService2D::instance();
}

RecordingPropertyManager* recordingPropertyManager()
{
    // The static keeps one manager for the process; it is registered once and never deleted here.
    static RecordingPropertyManager* manager = nullptr;
    if (!manager) {
        manager = new RecordingPropertyManager();
        ServiceRegistry::instance().registerService(manager, "IPropertyManager");
    }
    return manager;
}

TestDeferredQueue::TestDeferredQueue()
{
    // While this object lives, deferred operations are held in m_ops instead of running.
    DeferredOps::install([this](DeferredOps::Operation op) { m_ops.push_back(std::move(op)); });
}

TestDeferredQueue::~TestDeferredQueue()
{
    // Removes the capture, so no later deferral reaches a destroyed queue.
    DeferredOps::install(nullptr);
}

void TestDeferredQueue::runTick()
{
    std::vector<DeferredOps::Operation> ops;
    // Swapping first makes operations queued while these run wait for the next tick: the wall tool
    // test cancels in one tick and re-arms in the next.
    ops.swap(m_ops);
    for (auto& op : ops)
        op();
}

std::unique_ptr<QMouseEvent> mouseEvent(QEvent::Type type, QPointF pos, Qt::MouseButton button,
                                        Qt::KeyboardModifiers modifiers)
{
    // A move carries the held buttons only; a release no longer holds its button.
    if (type == QEvent::MouseMove)
        return std::make_unique<QMouseEvent>(type, pos, pos, Qt::NoButton, Qt::MouseButtons(button), modifiers);
    // A right-button press holds RightButton; its release holds none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons(Qt::NoButton)
                                                                      : Qt::MouseButtons(button);
    return std::make_unique<QMouseEvent>(type, pos, pos, button, held, modifiers);
}

std::unique_ptr<QWheelEvent> wheelEvent(int delta, Qt::KeyboardModifiers modifiers, QPointF pos)
{
    // The delta is a vertical angle delta, with no pixel delta and no inversion.
    return std::make_unique<QWheelEvent>(pos, pos, QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                                         Qt::NoScrollPhase, false);
}

std::unique_ptr<QKeyEvent> keyEvent(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    return std::make_unique<QKeyEvent>(type, key, modifiers);
}

void expectRect(QRectF actual, QRectF expected, const std::string& what)
{
    // Each edge is compared within 0.001, so float rounding passes while a real offset fails.
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-3) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-3) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-3) << what;
}

void send(QWidget* widget, QEvent* event)
{
    // sendEvent delivers synchronously, so the handler has run when send returns.
    QApplication::sendEvent(widget, event);
}
