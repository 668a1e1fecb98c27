#pragma once

#include "model/IPropertyManager.h"
#include "view/DeferredOps.h"
#include "view/IView2DEventHandler.h"

#include <QKeyEvent>
#include <QRectF>
#include <QMouseEvent>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

class IViewService2D;
class QWidget;

// The view service of the test process; the services the model calls, the selection
// editor and the one current document are made on first use too.
IViewService2D* viewService();

// Stands in for the application's 50 ms queue: posts wait until runTick().
class TestDeferredQueue
{
public:
    TestDeferredQueue();
    ~TestDeferredQueue();
    // Runs what was posted before this call, in posting order; posts made meanwhile wait.
    void runTick();
    std::size_t pending() const { return m_ops.size(); }

private:
    std::vector<DeferredOps::Operation> m_ops;
};

// For a move, the button is the one held during it (Qt::NoButton for none).
std::unique_ptr<QMouseEvent> mouseEvent(QEvent::Type type, QPointF pos, Qt::MouseButton button,
                                        Qt::KeyboardModifiers modifiers = Qt::NoModifier);
std::unique_ptr<QWheelEvent> wheelEvent(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                        QPointF pos = QPointF(50, 50));
std::unique_ptr<QKeyEvent> keyEvent(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Each side of the rectangle within a thousandth of a scene unit.
void expectRect(QRectF actual, QRectF expected, const std::string& what);

// Sends a built event through the widget's real event path.
void send(QWidget* widget, QEvent* event);

// Stands in for the properties panel and keeps every call it receives.
class RecordingPropertyManager : public IPropertyManager
{
public:
    struct ShowCall
    {
        EntityBase* entity;
        Vec2 anchor;
    };

    bool isPanelVisible() const override { return autoShow; }
    void showFor(EntityBase* entity, Vec2 anchor) override { shown.push_back({entity, anchor}); }
    void showPanel() override { ++panelShows; }

    std::vector<ShowCall> shown;
    int panelShows = 0;
    // The panel's automatic showing, which the real panel lets the user switch off.
    bool autoShow = true;
};

// Registered as "IPropertyManager" on the first call; until then the service is absent.
RecordingPropertyManager* recordingPropertyManager();

// A tool that writes what it receives into a shared log and answers as told.
class RecordingHandler : public IView2DEventHandler
{
public:
    RecordingHandler(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

    bool mousePressEvent(QMouseEvent*, IView2D*) override { return record("press"); }
    bool mouseReleaseEvent(QMouseEvent*, IView2D*) override { return record("release"); }
    bool mouseMoveEvent(QMouseEvent*, IView2D*) override { return record("move"); }
    bool wheelEvent(QWheelEvent*, IView2D*) override { return record("wheel"); }
    bool keyPressEvent(QKeyEvent*, IView2D*) override { return record("keyPress"); }
    bool keyReleaseEvent(QKeyEvent*, IView2D*) override { return record("keyRelease"); }
    void activate() override { record("activate"); }
    void deactivate() override { record("deactivate"); }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool handles = false;

private:
    bool record(const char* what)
    {
        m_log->push_back(m_name + ":" + what);
        return handles;
    }

    std::string m_name;
    std::vector<std::string>* m_log;
};
