#pragma once

#include "model/EntityInterfaces.h"
#include "model/EntityPointer.h"
#include "model/HomeEntityBase.h"
#include "model/SignalSafer.h"
#include "view/IView2DEventHandler.h"
#include "view/EntityTransformGesture.h"

#include <QPoint>
#include <QGraphicsScene>
#include <QPointer>

#include <vector>

class IObjectEditor;
class QGraphicsPixmapButton;
class SelectionRecord;

// Two picture buttons over the top-left corner of a single selected entity: one is
// dragged to turn the entity about its rotation centre (Shift snaps to 45 degrees), the
// other opens the properties panel. One undo step per rotation.
class RotateObjectHandler : public IView2DEventHandler
{
public:
    RotateObjectHandler();
    ~RotateObjectHandler() override;
    RotateObjectHandler(const RotateObjectHandler&) = delete;
    RotateObjectHandler& operator=(const RotateObjectHandler&) = delete;

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseReleaseEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    void activate() override;
    // Ends a running rotation as a release would.
    void deactivate() override;

    bool isDragging() const { return m_gesture.isRunning(); }
    // Null before the first activation and once the scene that held them is gone.
    QGraphicsPixmapButton* rotateButton() const;
    QGraphicsPixmapButton* propertiesButton() const;

    void placeButtons(HomeEntityBase* entity);

private:
    void onSelectionChanged(IObjectEditor* editor, std::vector<SelectionRecord*>* selection);
    void onTransformStateChanged(bool running);
    void createButtons(QGraphicsScene* scene);
    void showButtons();
    void hideButtons();
    void drag(QMouseEvent* event, IView2D* view);

    QGraphicsPixmapButton* m_rotateButton = nullptr;
    SignalSafer<void(HomeEntityBase*)> m_entityWatch;
    IRotatableEntity* m_rotatable = nullptr;
    float m_startRotation = 0.0f;
    QPoint m_pressViewPos;
    EntityTransformGesture m_gesture;
    QGraphicsPixmapButton* m_propertiesButton = nullptr;
    EntityPointer<HomeEntityBase> m_entity;
    SignalConnectionList m_editorConnections;
    // The scene deletes the buttons when it goes.
    QPointer<QGraphicsScene> m_buttonScene;
};
