#pragma once

#include "model/EntityPointer.h"
#include "model/HomeEntityBase.h"
#include "model/OrientedBox2D.h"
#include "model/SignalSafer.h"
#include "view/IView2DEventHandler.h"
#include "view/EntityTransformGesture.h"

#include <QPoint>
#include <QPointF>
#include <QGraphicsScene>
#include <QPointer>

#include <array>
#include <vector>

class IObjectEditor;
class QGraphicsItem;
class QGraphicsRectItem;
class SelectionRecord;

// Eight square handles around a single selected resizable entity; dragging one
// resizes the entity while the opposite side stays in place. Doors and windows, which
// change only their width, get the two side handles. One undo step per resize.
class ResizeObjectHandler : public IView2DEventHandler
{
public:
    static constexpr int handleCount = 8;

    ResizeObjectHandler();
    ~ResizeObjectHandler() override;
    ResizeObjectHandler(const ResizeObjectHandler&) = delete;
    ResizeObjectHandler& operator=(const ResizeObjectHandler&) = delete;

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseReleaseEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    void activate() override;
    // Ends a running resize as a release would.
    void deactivate() override;

    bool isDragging() const { return m_gesture.isRunning(); }
    // Null before the first activation and once the scene that held it is gone.
    QGraphicsRectItem* handle(int index) const;

    // Whether the scene point lies on the shown item, tested in the item's rotated frame.
    static bool hitHandle(const QGraphicsItem* handle, QPointF scenePoint);
    // The first handle, in index order, under the scene point; -1 for none.
    int handleAt(QPointF scenePoint) const;
    void placeHandles(HomeEntityBase* entity);

private:
    void onSelectionChanged(IObjectEditor* editor, std::vector<SelectionRecord*>* selection);
    void onTransformStateChanged(bool running);
    void createHandles(QGraphicsScene* scene);
    void setHandlesVisible(bool visible);
    bool hover(QMouseEvent* event, IView2D* view);
    void drag(QMouseEvent* event, IView2D* view);

    std::array<QGraphicsRectItem*, handleCount> m_handles = {};
    QPoint m_pressViewPos;
    IResizableEntity* m_resizable = nullptr;
    EntityPointer<HomeEntityBase> m_entity;
    OrientedBox2D m_startOutline;
    int m_activeHandle = -1;
    EntityTransformGesture m_gesture;
    SignalSafer<void(HomeEntityBase*)> m_entityWatch;
    SignalConnectionList m_editorConnections;
    // The scene deletes the handles when it goes.
    QPointer<QGraphicsScene> m_handleScene;
};
