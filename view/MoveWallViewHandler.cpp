/*
 * Drags selected walls: the body of a wall that is not free-angle across itself, or one end,
 * inside limits taken from the wall at the press. updateHover picks the mode and the cursor, end
 * grips before bodies. A press stores the wall, its limits and a WallModifyCommand, and each move
 * records into that command from the press position plus the mouse offset. Two distance indicators
 * in the view's scene show the gaps to the limits. A release or deactivation pushes the command
 * when it keeps changes; a deactivated wall is undone and a destroyed one is dropped, both without
 * an undo step.
 */
#include "view/MoveWallViewHandler.h"

#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "model/WallModifyCommand.h"
#include "view/IObjectEditor.h"
#include "view/TransformGesture.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"
#include "view/QGraphicsDistanceIndicator.h"
#include "view/QHomeScene2D.h"
#include "view/SelectionRecord.h"

#include <QGraphicsView>
#include <QMouseEvent>

#include <algorithm>

namespace {

// An end dragged along its wall stays this far from the other end (metres).
constexpr float minimumWallLength = 0.2f;

// Example: clampValue(2.5, 0, 2) gives 2.
float clampValue(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

bool ctrlHeld(const QMouseEvent* event)
{
    return event->modifiers() & Qt::ControlModifier;
}

// In scene units, not metres: moves subtract m_pressScenePos first and divide by 70 only at the
// end.
Vec2 scenePoint(const QMouseEvent* event, IView2D* view)
{
    const QPoint p = event->position().toPoint();
    return view->mapToScene(p.x(), p.y());
}

} // namespace

MoveWallViewHandler::MoveWallViewHandler()
{
    IObjectEditor* editor = IObjectEditor::instance();
    // Without an editor, m_selectedWalls stays empty and no presses are forwarded, so no drag can
    // start.
    if (!editor)
        return;
    // Keeps m_selectedWalls, the only walls a press may drag, in step with the selection.
    m_editorConnections.connect(editor->selectionChanged, this, &MoveWallViewHandler::onSelectionChanged);
    // The pressed entity is ignored: mousePressEvent checks the press against the walls of the
    // selection.
    m_editorConnections.connectFunction(editor->entityPressed,
                                        [this](HomeEntityBase*, QMouseEvent* event, IView2D* view) {
                                            mousePressEvent(event, view);
                                        });
}

MoveWallViewHandler::~MoveWallViewHandler()
{
    m_wallWatch.disconnectAll();
    // The command of a running drag is deleted, not pushed.
    delete m_command;
    // The indicators are deleted only while m_indicatorScene still holds their scene.
    if (m_indicatorScene) {
        delete m_indicatorA;
        delete m_indicatorB;
    }
}

void MoveWallViewHandler::onSelectionChanged(IObjectEditor*, std::vector<SelectionRecord*>* selection)
{
    // Rebuilt from the whole selection on each change, keeping walls only, in selection order.
    m_selectedWalls.clear();
    for (const SelectionRecord* record : *selection) {
        if (record->entity()->typeId() == TypeHomeWall)
            m_selectedWalls.push_back(static_cast<HomeWall*>(record->entity()));
    }
}

void MoveWallViewHandler::activate()
{
    IViewService2D* service = IViewService2D::instance();
    IView2D* view = service ? service->view() : nullptr;
    // The indicators are made once, on the first activation that finds a view with a scene; later
    // activations reuse them.
    if (m_indicatorScene || !view || !view->scene())
        return;
    QGraphicsScene* scene = view->scene();
    m_indicatorA = new QGraphicsDistanceIndicator(nullptr, scene);
    m_indicatorB = new QGraphicsDistanceIndicator(nullptr, scene);
    m_indicatorScene = scene;
    // Hidden until a drag places them.
    m_indicatorA->hide();
    m_indicatorB->hide();
}

void MoveWallViewHandler::deactivate()
{
    // Deactivation keeps a running drag's change, as a release does.
    if (m_draggedWall)
        finishDrag();
}

int MoveWallViewHandler::updateHover(QMouseEvent* event, IView2D* view, HomeWall*& wall,
                                     const std::vector<HomeWall*>& walls)
{
    // s is in scene units for the body hit test, w in metres for the end grips.
    const Vec2 s = scenePoint(event, view);
    const Vec2 w = view->mapToWorld(event);
    // End grips are tried on every wall before any body, so an end grip of one wall wins over the
    // body of another.
    for (HomeWall* candidate : walls) {
        int component = 0;
        const int mode = candidate->endDragMode(w.x, w.y, component);
        if (mode == NoDrag)
            continue;
        wall = candidate;
        m_component = component;
        // EndAlongX gives a horizontal resize cursor, EndAlongY a vertical one, and any other end
        // mode a four-way cursor.
        view->setCursorShape(mode == EndAlongX   ? Qt::SizeHorCursor
                             : mode == EndAlongY ? Qt::SizeVerCursor
                                                 : Qt::SizeAllCursor);
        return mode;
    }
    for (HomeWall* candidate : walls) {
        Vec2 min, max;
        if (!candidate->hitBody(s.x, s.y, min, max))
            continue;
        wall = candidate;
        // A hit on a free-angle wall's body ends the search with no drag and an unset cursor,
        // although wall is still set to it.
        if (candidate->isFreeAngle())
            break;
        // The body moves across the wall, hence a vertical cursor for a horizontal wall.
        view->setCursorShape(candidate->isHorizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
        return BodyDrag;
    }
    view->widget()->unsetCursor();
    return NoDrag;
}

bool MoveWallViewHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    // With Ctrl the move passes on even during a drag, and the wall stays where the last move put
    // it.
    if (ctrlHeld(event))
        return false;
    if (m_draggedWall) {
        moveWall(scenePoint(event, view));
        return true;
    }
    IObjectEditor* editor = IObjectEditor::instance();
    HomeEntityBase* hovered = editor ? editor->hoveredEntity() : nullptr;
    // Cursors also show over the hovered wall, although a press acts only on the selection.
    // Returning false lets later tools see the move; the cursor survives because setCursorShape
    // marks it set.
    if (hovered && hovered->typeId() == TypeHomeWall) {
        std::vector<HomeWall*> walls = m_selectedWalls;
        walls.push_back(static_cast<HomeWall*>(hovered));
        HomeWall* wall = nullptr;
        updateHover(event, view, wall, walls);
    }
    return false;
}

bool MoveWallViewHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    if (ctrlHeld(event) || event->button() != Qt::LeftButton)
        return false;
    // A press can reach a running drag through entityPressed; that drag ends first.
    if (m_draggedWall)
        finishDrag();
    HomeWall* wall = nullptr;
    const int mode = updateHover(event, view, wall, m_selectedWalls);
    if (mode == NoDrag)
        return false;
    if (IObjectEditor* editor = IObjectEditor::instance())
        editor->hideHover();
    m_dragMode = mode;
    m_command = new WallModifyCommand();
    m_draggedWall = wall;
    // Matched by false in both finishDrag and endDragWithoutRecord.
    TransformGesture::setWallDragRunning(true);
    m_wallWatch.connect(wall->activeChanged, this, &MoveWallViewHandler::onDraggedWallDeactivated);
    m_wallWatch.connect(wall->destroyed, this, &MoveWallViewHandler::onDraggedWallDestroyed);
    m_pressScenePos = scenePoint(event, view);
    // Every limit starts as absent; the start functions set only the ones that exist.
    m_hasLowX = m_hasHighX = m_hasLowY = m_hasHighY = false;
    if (mode == BodyDrag)
        startBodyDrag();
    else
        startEndDrag();
    return true;
}

void MoveWallViewHandler::startBodyDrag()
{
    HomeWall* wall = m_draggedWall;
    // m_limits bounds the dragged position; the has, low and high values feed only the indicators.
    m_limits = wall->slideLimits(HomeWall::NoComponent);
    // Scene units: an end at (2, 3) m starts at (140, 210).
    m_startScenePos = wall->position1() * 70.0f;
    if (wall->isVertical()) {
        wall->moveLimitsX(m_lowX, m_highX, m_hasLowX, m_hasHighX);
        // A vertical wall's indicators sit at the larger y of its ends, those of any other wall at
        // the larger x.
        m_indicatorY = std::max(wall->position1().y, wall->position2().y);
    } else {
        wall->moveLimitsY(m_lowY, m_highY, m_hasLowY, m_hasHighY);
        m_indicatorX = std::max(wall->position1().x, wall->position2().x);
    }
    updateIndicators();
}

// The other end is the limit on one side, the joined walls' far end on the other.
void MoveWallViewHandler::startEndDrag()
{
    HomeWall* wall = m_draggedWall;
    const int component = m_component;
    m_limits = wall->slideLimits(component);
    const Vec2 end = wall->endPointAt(component);
    const Vec2 other = wall->endPointAt(1 - component);
    m_startScenePos = end * 70.0f;
    if (wall->isHorizontal()) {
        // Only the sign of this value is used, by setEndLimits and moveEnd.
        m_farDirection = wall->directionFrom(component).x;
        setEndLimits(other.x, m_hasLowX, m_lowX, m_hasHighX, m_highX,
                     [wall, component](bool& found, float& value) { wall->jointMoveLimitsX(component, found, value); });
        m_indicatorY = end.y;
    } else if (wall->isVertical()) {
        m_farDirection = wall->directionFrom(component).y;
        setEndLimits(other.y, m_hasLowY, m_lowY, m_hasHighY, m_highY,
                     [wall, component](bool& found, float& value) { wall->jointMoveLimitsY(component, found, value); });
        m_indicatorX = end.x;
    }
    // An end of a wall that is neither horizontal nor vertical gets no limits here, and
    // updateIndicators hides both indicators.
    updateIndicators();
}

// At most 0 the dragged end lies beyond the other end: the other end is its low limit.
void MoveWallViewHandler::setEndLimits(float otherEnd, bool& hasLow, float& low, bool& hasHigh, float& high,
                                       const std::function<void(bool&, float&)>& jointLimit) const
{
    if (m_farDirection <= 0) {
        hasLow = true;
        low = otherEnd;
        // The joined walls give the limit on the far side, and they may report none.
        jointLimit(hasHigh, high);
    } else {
        hasHigh = true;
        high = otherEnd;
        jointLimit(hasLow, low);
    }
}

void MoveWallViewHandler::moveWall(Vec2 scenePoint)
{
    if (!m_draggedWall)
        return;
    const Vec2 delta = scenePoint - m_pressScenePos;
    // Every move of one drag goes through this one command.
    m_command->record([&] {
        if (m_dragMode == BodyDrag)
            moveBody(delta);
        else
            moveEnd(delta);
    });
}

// Only across the wall: the motion along it is dropped.
void MoveWallViewHandler::moveBody(Vec2 delta)
{
    HomeWall* wall = m_draggedWall;
    // The start point plus the whole offset, back in metres; only the coordinate across the wall
    // is used.
    const Vec2 n = (m_startScenePos + delta) / 70.0f;
    Vec2 first = wall->position1();
    Vec2 second = wall->position2();
    // Both ends take the same clamped value across the wall, so the wall keeps its length and its
    // along position.
    if (wall->isHorizontal())
        first.y = second.y = clampValue(n.y, m_limits.min.y, m_limits.max.y);
    else
        first.x = second.x = clampValue(n.x, m_limits.min.x, m_limits.max.x);
    wall->setPosition1(first, true);
    wall->setPosition2(second);
    // Links are updated only after both ends are set.
    wall->updateLinksExcept(nullptr);
    updateIndicators();
}

void MoveWallViewHandler::moveEnd(Vec2 delta)
{
    HomeWall* wall = m_draggedWall;
    Vec2 v = delta;
    // Along-axis modes drop the other component of the offset; the four-way mode keeps both.
    if (m_dragMode == EndAlongX)
        v.y = 0;
    else if (m_dragMode == EndAlongY)
        v.x = 0;
    Vec2 n = (m_startScenePos + v) / 70.0f;
    const Vec2 other = wall->endPointAt(1 - m_component);
    if (m_dragMode == EndAlongX) {
        n.x = clampValue(n.x, m_limits.min.x, m_limits.max.x);
        // Keeps the length at least 0.2 m: with the other end at x 4 and m_farDirection above 0,
        // the dragged end stops at 3.8.
        if (wall->isHorizontal())
            n.x = m_farDirection > 0 ? std::min(n.x, other.x - minimumWallLength)
                                     : std::max(n.x, other.x + minimumWallLength);
    } else if (m_dragMode == EndAlongY) {
        n.y = clampValue(n.y, m_limits.min.y, m_limits.max.y);
        if (wall->isVertical())
            n.y = m_farDirection > 0 ? std::min(n.y, other.y - minimumWallLength)
                                     : std::max(n.y, other.y + minimumWallLength);
    }
    // Only the dragged end is set, and only the links at that end are updated after it.
    if (m_component == HomeWall::StartEnd)
        wall->setPosition1(n, false);
    else
        wall->setPosition2(n);
    wall->updateLinksAt(nullptr, m_component);
    updateIndicators();
}

bool MoveWallViewHandler::mouseReleaseEvent(QMouseEvent*, IView2D*)
{
    // The release of any button ends the drag.
    if (!m_draggedWall)
        return false;
    finishDrag();
    return true;
}

// A drag that left every wall as it was at the press leaves no undo step; any change,
// even one undone by moving back near the press pixel, or one of a joined wall only, is
// recorded.
void MoveWallViewHandler::finishDrag()
{
    // The drag state is cleared before the command is pushed or deleted.
    WallModifyCommand* command = m_command;
    m_wallWatch.disconnectAll();
    m_draggedWall = nullptr;
    TransformGesture::setWallDragRunning(false);
    m_command = nullptr;
    hideIndicators();
    ICommandManager* commands = ICommandManager::find();
    // Without a command manager the walls stay as moved, but no undo step exists.
    if (command->keepChanges() && commands)
        commands->push(command);
    else
        delete command;
}

void MoveWallViewHandler::onDraggedWallDeactivated(bool active)
{
    // A reactivation, or a call after the drag has ended, does nothing.
    if (active || !m_command)
        return;
    // The undo puts the wall back before its command is deleted.
    m_command->undo();
    endDragWithoutRecord();
}

void MoveWallViewHandler::onDraggedWallDestroyed(EntityBase*)
{
    // A destroyed wall is not undone; only the command is deleted.
    endDragWithoutRecord();
}

void MoveWallViewHandler::endDragWithoutRecord()
{
    m_wallWatch.disconnectAll();
    m_draggedWall = nullptr;
    TransformGesture::setWallDragRunning(false);
    delete m_command;
    m_command = nullptr;
    hideIndicators();
}

void MoveWallViewHandler::updateIndicators()
{
    const HomeWall* wall = m_draggedWall;
    if (!wall)
        return;
    // A body drag of a vertical wall measures along x; the body of any other wall measures along
    // y.
    if (m_dragMode == BodyDrag) {
        if (wall->isVertical())
            updateBodyIndicatorsX();
        else
            updateBodyIndicatorsY();
    } else if (wall->isHorizontal()) {
        updateEndIndicatorsX();
    } else if (wall->isVertical()) {
        updateEndIndicatorsY();
    } else {
        hideIndicators();
    }
}

void MoveWallViewHandler::updateBodyIndicatorsX()
{
    const float y = m_indicatorY;
    // A spans from the wall's larger x face to the high limit, and B from the low limit to its
    // smaller face; an indicator without its limit is hidden.
    placeIndicator(indicatorA(), m_hasHighX, Vec2(m_draggedWall->maxFaceX(), y), Vec2(m_highX, y));
    placeIndicator(indicatorB(), m_hasLowX, Vec2(m_lowX, y), Vec2(m_draggedWall->minFaceX(), y));
}

void MoveWallViewHandler::updateBodyIndicatorsY()
{
    const float x = m_indicatorX;
    // A spans from the wall's smaller y face to the low limit, and B from the high limit to its
    // larger face.
    placeIndicator(indicatorA(), m_hasLowY, Vec2(x, m_draggedWall->minFaceY()), Vec2(x, m_lowY));
    placeIndicator(indicatorB(), m_hasHighY, Vec2(x, m_highY), Vec2(x, m_draggedWall->maxFaceY()));
}

void MoveWallViewHandler::updateEndIndicatorsX()
{
    const float y = m_indicatorY;
    const float end = m_draggedWall->endPointAt(m_component).x;
    // Measured from the current end point, so the gaps follow each move.
    placeIndicator(indicatorA(), m_hasHighX, Vec2(end, y), Vec2(m_highX, y));
    placeIndicator(indicatorB(), m_hasLowX, Vec2(m_lowX, y), Vec2(end, y));
}

void MoveWallViewHandler::updateEndIndicatorsY()
{
    const float x = m_indicatorX;
    const float end = m_draggedWall->endPointAt(m_component).y;
    placeIndicator(indicatorA(), m_hasLowY, Vec2(x, end), Vec2(x, m_lowY));
    placeIndicator(indicatorB(), m_hasHighY, Vec2(x, m_highY), Vec2(x, end));
}

void MoveWallViewHandler::placeIndicator(QGraphicsDistanceIndicator* indicator, bool shown, Vec2 from, Vec2 to)
{
    // A null indicator is skipped.
    if (!indicator)
        return;
    if (shown) {
        indicator->setPoints(from, to);
        indicator->show();
    } else {
        indicator->hide();
    }
}

void MoveWallViewHandler::hideIndicators()
{
    // Hides both indicators whether or not a drag placed them.
    for (QGraphicsDistanceIndicator* indicator : {indicatorA(), indicatorB()})
        if (indicator)
            indicator->hide();
}
