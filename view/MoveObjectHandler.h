#pragma once

#include "model/SignalSafer.h"
#include "model/Vec2.h"
#include "view/IView2DEventHandler.h"

#include <QPoint>

#include <vector>

class EntityBase;
class HomeEntityBase;
class IMovableEntity;
class IObjectEditor;
class MultipleCommand;

// Drags the selection with the mouse, snapping it against walls and pillars unless
// Ctrl is held; a drag that starts with Shift leaves copies at the old places. The
// arrow keys nudge the selection. Each drag or nudge that changes what the entities
// store is one undo step; one that leaves it all as it was records nothing.
//
// A drag ends only at the left release or when the tool is deactivated; both push the
// change, or drop it when nothing moved. An entity of the drag that leaves the plan
// meanwhile ends the drag with everything put back as it was at the press.
class MoveObjectHandler : public IView2DEventHandler
{
public:
    MoveObjectHandler();
    ~MoveObjectHandler() override;
    MoveObjectHandler(const MoveObjectHandler&) = delete;
    MoveObjectHandler& operator=(const MoveObjectHandler&) = delete;

    // The click tool selected a pressed entity: the drag starts in the same press.
    void onEntityPressed(HomeEntityBase* entity, QMouseEvent* event, IView2D* view);

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseReleaseEvent(QMouseEvent* event, IView2D* view) override;
    bool keyPressEvent(QKeyEvent* event, IView2D* view) override;
    void deactivate() override;

    bool isDragging() const { return m_command != nullptr; }

private:
    void startDrag(QMouseEvent* event, bool copy, const std::vector<HomeEntityBase*>& selected);
    // Every entity at its press position: the drag changed nothing.
    bool isUnchanged() const;
    void finishDrag(bool keep);
    void abandonDrag(HomeEntityBase* leaving, bool destroyed);
    void watchDrag();
    void setUnsupportedEntity(HomeEntityBase* entity);
    bool nudge(Vec2 direction, bool fine, IView2D* view);
    static void showTip(const QString& text);

    IObjectEditor* m_editor;
    QPoint m_pressViewPos;
    HomeEntityBase* m_unsupportedEntity = nullptr;
    // The dragged entities and their interfaces, in selection order.
    std::vector<HomeEntityBase*> m_entities;
    std::vector<IMovableEntity*> m_movables;
    std::vector<HomeEntityBase*> m_clones;
    std::vector<Vec2> m_startPositions;
    // What each entity stored at the press (savedPosition): whether the drag changed
    // anything, and what an abandoned drag puts back.
    std::vector<Vec2> m_startSaved;
    MultipleCommand* m_command = nullptr;
    bool m_copyMode = false;
    SignalConnectionList m_editorConnections;
    // Ends the drag when one of its entities or copies leaves the plan.
    SignalConnectionList m_dragWatch;
    SignalConnectionList m_unsupportedWatch;
};
