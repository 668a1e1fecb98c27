#pragma once

#include "model/Vec2.h"
#include "view/WithButtonViewHandler.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class CreateWallCommand;
class EntityGuard;
class HomeEntityBase;
class HomeWall;
class QGraphicsDistanceIndicator;
class QGraphicsRectItem;

// Draws chains of walls: the first click fixes a start, each further click finishes the
// wall being drawn and starts the next at its end; a right click ends the chain, and so
// does a wall finished on another wall. Ends snap to the ends and bodies of existing
// walls and are joined to them. Lengths can be typed in millimetres; Shift with the
// wheel picks one of three thicknesses.
class CreateWallViewHandler : public WithButtonViewHandler
{
public:
    CreateWallViewHandler();
    ~CreateWallViewHandler() override;
    CreateWallViewHandler(const CreateWallViewHandler&) = delete;
    CreateWallViewHandler& operator=(const CreateWallViewHandler&) = delete;

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    bool wheelEvent(QWheelEvent* event, IView2D* view) override;
    bool keyPressEvent(QKeyEvent* event, IView2D* view) override;
    void activate() override;
    void deactivate() override;

    // Closer than 10 scene units.
    static bool isNear(Vec2 a, Vec2 b);
    // The snapped point and the component (0, 1 an end, 2 the body) of a wall near the point.
    static std::optional<std::pair<Vec2, int>> snapToWall(Vec2 point, const HomeWall* wall);
    // The foot on the centre line of a point inside a horizontal or vertical wall's body.
    static std::optional<Vec2> snapToWallBody(const HomeWall* wall, Vec2 point);
    // True when wall, drawn from start at that component, would run back over a wall there.
    static bool wouldFoldBack(HomeWall* wall, HomeWall* start, int startComponent);

    HomeWall* current() const { return m_current; }
    // The snap walls, only while they are active.
    HomeWall* startSnapWall() const;
    HomeWall* endSnapWall() const;
    int startSnapComponent() const { return m_startSnapComponent; }
    int endSnapComponent() const { return m_endSnapComponent; }
    const QString& typed() const { return m_typed; }
    float thickness() const { return thicknessPresets[m_presetIndex]; }
    QGraphicsRectItem* marker() const { return m_marker; }
    QGraphicsDistanceIndicator* indicator() const { return m_indicator; }

    static constexpr float thicknessPresets[3] = {0.05f, 0.1f, 0.2f};
    // A wall shorter than this is never finished.
    static constexpr float shortestWall = 0.05f;
    // The longest length in millimetres that can be typed, as the wall editor accepts.
    static constexpr int longestTypedLength = 99999;

private:
    void refreshWalls();
    void updateEndSnap(Vec2 end);
    void onWallCommand(CreateWallCommand* command, bool undone);

    bool moveIdle(QMouseEvent* event, IView2D* view);
    // Points the current wall at the cursor as a move there does.
    void aimCurrent(Vec2 cursor, bool free, IView2D* view);
    // Sets the current wall's direction and tip for the cursor; answers the end point.
    Vec2 aimAt(Vec2 cursor, bool free, IView2D* view);
    bool pressLeft(QMouseEvent* event, IView2D* view);
    void endChain(IView2D* view);
    // Turns the current wall into a real one and pushes its command.
    bool finishCurrent(bool closing);
    HomeWall* newWall(int direction);
    // The wall starts and ends at p; its item is not drawn towards where it lay before.
    void startCurrentAt(HomeWall* wall, Vec2 p);
    // The dimension measures the wall being drawn; a wall of no length has none.
    void showMeasure();
    // The length the wall being drawn has once joined at its end snap, if any.
    float snappedLength() const;
    void rememberCursor(QMouseEvent* event, IView2D* view);
    void joinEnd(HomeWall* wall, HomeWall* end, int component);
    bool commitTyped();
    void applyTyped();

    void setCurrent(HomeWall* wall);
    // Destroys the wall being drawn.
    void dropCurrent();
    void setStartSnap(HomeWall* wall, int component);
    void setEndSnap(HomeWall* wall, int component);

    HomeWall* m_current = nullptr;
    EntityGuard* m_currentGuard = nullptr;
    QGraphicsRectItem* m_marker = nullptr;
    QGraphicsDistanceIndicator* m_indicator = nullptr;
    std::vector<HomeEntityBase*> m_walls;
    int m_startSnapComponent = 0;
    HomeWall* m_startSnapWall = nullptr;
    EntityGuard* m_startGuard = nullptr;
    int m_endSnapComponent = 0;
    HomeWall* m_endSnapWall = nullptr;
    EntityGuard* m_endGuard = nullptr;
    QString m_typed;
    int m_presetIndex = 1;
    // The unit direction and wall direction the cursor last gave the chain; zero until
    // a move gives one. A typed length for a wall of no length yet goes this way.
    Vec2 m_aim;
    int m_aimDirection = 0;
    // Where the cursor last was, and with Ctrl or not: undo and redo re-aim from there.
    Vec2 m_cursor;
    bool m_cursorFree = false;
};
