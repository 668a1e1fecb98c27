#pragma once

#include "model/BoundingBox2D.h"
#include "model/SignalSafer.h"
#include "model/Vec2.h"
#include "view/IView2DEventHandler.h"

#include <QGraphicsScene>
#include <QPointer>

#include <functional>
#include <vector>

class EntityBase;
class HomeWall;
class IObjectEditor;
class QGraphicsDistanceIndicator;
class SelectionRecord;
class WallModifyCommand;

// Drags a selected wall sideways by its body, or one of its ends, while the walls
// joined to it follow; two distance indicators show the room left to the nearest
// limits. Each drag that changed the wall becomes one WallModifyCommand.
class MoveWallViewHandler : public IView2DEventHandler
{
public:
    enum DragMode { NoDrag = 0, BodyDrag = 1, EndAlongX = 2, EndAlongY = 3, EndFree = 4 };

    MoveWallViewHandler();
    ~MoveWallViewHandler() override;
    MoveWallViewHandler(const MoveWallViewHandler&) = delete;
    MoveWallViewHandler& operator=(const MoveWallViewHandler&) = delete;

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseReleaseEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    void activate() override;
    // Ends a running drag as a release would.
    void deactivate() override;

    void onSelectionChanged(IObjectEditor* editor, std::vector<SelectionRecord*>* selection);
    // The grab test: sets the cursor of the zone under the event and answers its drag
    // mode, or 0; wall is set to the grabbed wall.
    int updateHover(QMouseEvent* event, IView2D* view, HomeWall*& wall, const std::vector<HomeWall*>& walls);
    // Scene units; positions come from the press values, never accumulated.
    void moveWall(Vec2 scenePoint);
    void updateIndicators();

    bool isDragging() const { return m_draggedWall != nullptr; }
    HomeWall* draggedWall() const { return m_draggedWall; }
    int dragMode() const { return m_dragMode; }
    const std::vector<HomeWall*>& selectedWalls() const { return m_selectedWalls; }
    // Null until the first activation with a view, or once their scene is gone.
    QGraphicsDistanceIndicator* indicatorA() const { return m_indicatorScene ? m_indicatorA : nullptr; }
    QGraphicsDistanceIndicator* indicatorB() const { return m_indicatorScene ? m_indicatorB : nullptr; }

private:
    void startBodyDrag();
    void startEndDrag();
    void setEndLimits(float otherEnd, bool& hasLow, float& low, bool& hasHigh, float& high,
                      const std::function<void(bool&, float&)>& jointLimit) const;
    void moveBody(Vec2 delta);
    void moveEnd(Vec2 delta);
    void updateBodyIndicatorsX();
    void updateBodyIndicatorsY();
    void updateEndIndicatorsX();
    void updateEndIndicatorsY();
    void placeIndicator(QGraphicsDistanceIndicator* indicator, bool shown, Vec2 from, Vec2 to);
    void hideIndicators();
    // Pushes the drag's command when a wall differs from the press, drops it otherwise.
    void finishDrag();
    // The dragged wall leaves the plan: it is put back as it was at the press, so that
    // the undo history stays true, and the drag ends without an undo step.
    void onDraggedWallDeactivated(bool active);
    void onDraggedWallDestroyed(EntityBase* entity);
    void endDragWithoutRecord();

    std::vector<HomeWall*> m_selectedWalls;
    HomeWall* m_draggedWall = nullptr;
    BoundingBox2D m_limits;
    Vec2 m_startScenePos;
    int m_dragMode = NoDrag;
    int m_component = 0;
    WallModifyCommand* m_command = nullptr;
    Vec2 m_pressScenePos;
    QGraphicsDistanceIndicator* m_indicatorA = nullptr;
    QGraphicsDistanceIndicator* m_indicatorB = nullptr;
    bool m_hasLowX = false;
    bool m_hasHighX = false;
    float m_lowX = 0.0f;
    float m_highX = 0.0f;
    float m_indicatorY = 0.0f;
    bool m_hasLowY = false;
    bool m_hasHighY = false;
    float m_lowY = 0.0f;
    float m_highY = 0.0f;
    float m_indicatorX = 0.0f;
    float m_farDirection = 0.0f;

    // The scene deletes the indicators when it goes.
    QPointer<QGraphicsScene> m_indicatorScene;
    SignalConnectionList m_editorConnections;
    SignalConnectionList m_wallWatch;
};
