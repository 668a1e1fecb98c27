#include "view/CreateWallViewHandler.h"

#include "model/CreateWallCommand.h"
#include "model/EntityGuard.h"
#include "model/HomeDocument.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"
#include "view/PlanColors.h"
#include "view/PlanLayers.h"
#include "view/QGraphicsDistanceIndicator.h"
#include "view/QHomeScene2D.h"
#include "view/WheelDelta.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>
#include <QWheelEvent>

namespace {

// Replaces a guarded wall pointer: the guard clears it if the wall is freed.
void guardWall(HomeWall*& slot, EntityGuard*& guard, HomeWall* wall)
{
    if (slot == wall && (guard || !wall))
        return;
    delete guard;
    guard = nullptr;
    slot = wall;
    if (wall)
        guard = EntityGuard::create(&slot, wall);
}

} // namespace

CreateWallViewHandler::CreateWallViewHandler() = default;

// The marker and indicator belong to the scene, which may already be gone.
CreateWallViewHandler::~CreateWallViewHandler()
{
    if (wallCommandDelegate.isBoundTo(this))
        wallCommandDelegate = {};
    delete m_startGuard;
    delete m_endGuard;
    dropCurrent();
}

HomeWall* CreateWallViewHandler::startSnapWall() const
{
    return m_startSnapWall && m_startSnapWall->isActive() ? m_startSnapWall : nullptr;
}

HomeWall* CreateWallViewHandler::endSnapWall() const
{
    return m_endSnapWall && m_endSnapWall->isActive() ? m_endSnapWall : nullptr;
}

void CreateWallViewHandler::setCurrent(HomeWall* wall)
{
    guardWall(m_current, m_currentGuard, wall);
}

void CreateWallViewHandler::dropCurrent()
{
    HomeWall* wall = m_current;
    setCurrent(nullptr);
    if (wall)
        wall->destroy();
}

void CreateWallViewHandler::setStartSnap(HomeWall* wall, int component)
{
    guardWall(m_startSnapWall, m_startGuard, wall);
    m_startSnapComponent = component;
}

void CreateWallViewHandler::setEndSnap(HomeWall* wall, int component)
{
    guardWall(m_endSnapWall, m_endGuard, wall);
    m_endSnapComponent = component;
}

void CreateWallViewHandler::activate()
{
    refreshWalls();
    if (!m_marker) {
        QGraphicsScene* scene = IViewService2D::instance()->view()->scene();
        m_marker = new QGraphicsRectItem(-5, -5, 8, 8);
        scene->addItem(m_marker);
        m_marker->setZValue(overlayZ);
        QPen pen(highlightColor, 2);
        pen.setJoinStyle(Qt::MiterJoin);
        m_marker->setPen(pen);
        m_marker->hide();
        m_indicator = new QGraphicsDistanceIndicator(nullptr, scene);
        m_indicator->hide();
    }
    wallCommandDelegate = Delegate<void(CreateWallCommand*, bool)>(this, &CreateWallViewHandler::onWallCommand);
    setStartSnap(nullptr, 0);
    setEndSnap(nullptr, 0);
}

void CreateWallViewHandler::deactivate()
{
    dropCurrent();
    if (m_marker) {
        m_marker->hide();
        m_indicator->hide();
    }
    if (wallCommandDelegate.isBoundTo(this))
        wallCommandDelegate = {};
    WithButtonViewHandler::deactivate();
}

bool CreateWallViewHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    if (event->button() == Qt::LeftButton)
        return pressLeft(event, view);
    if (event->button() == Qt::RightButton && m_current) {
        endChain(view);
        view->widget()->unsetCursor();
        return true;
    }
    return WithButtonViewHandler::mousePressEvent(event, view);
}

void CreateWallViewHandler::endChain(IView2D* view)
{
    dropCurrent();
    setStartSnap(nullptr, 0);
    setEndSnap(nullptr, 0);
    m_indicator->hide();
    view->showTip(QString());
}

HomeWall* CreateWallViewHandler::newWall(int direction)
{
    auto* wall = new HomeWall();
    wall->setThickness(thickness());
    wall->setDirection(direction);
    wall->setTransient(true);
    HomeDocument::current()->addEntity(wall);
    return wall;
}

bool CreateWallViewHandler::pressLeft(QMouseEvent* event, IView2D* view)
{
    HomeWall* start = startSnapWall();
    if (m_current && start && wouldFoldBack(m_current, start, m_startSnapComponent))
        return true;
    rememberCursor(event, view);
    Vec2 p = m_cursor;
    // The wall's own length counts too: a press without a move between gives none, and
    // an end snap may bring the end back beside the start.
    if (m_current
        && ((m_current->position1() - p).length() < shortestWall
            || (m_current->position2() - m_current->position1()).length() < shortestWall
            || snappedLength() < shortestWall))
        return true;

    HomeWall* n = newWall(m_current ? m_current->direction() : int(HomeWall::Horizontal));
    if (!m_current) {
        if (start && m_startSnapComponent == HomeWall::Body)
            p = start->centerLine().footPoint(p);
        else if (start)
            p = start->endPointAt(m_startSnapComponent);
        m_typed.clear();
        m_aim = Vec2();
    } else {
        p = m_current->position2();
        if (finishCurrent(true)) {
            endChain(view);
            n->destroy();
            n = nullptr;
        }
        refreshWalls();
    }
    if (n)
        startCurrentAt(n, p);
    m_marker->hide();
    return true;
}

void CreateWallViewHandler::startCurrentAt(HomeWall* wall, Vec2 p)
{
    wall->setPosition1(p, true);
    wall->setPosition2(p);
    setCurrent(wall);
    showMeasure();
}

void CreateWallViewHandler::showMeasure()
{
    const Vec2 a = m_current->position1();
    const Vec2 b = m_current->position2();
    m_indicator->setVisible(a != b);
    if (a != b)
        m_indicator->setPoints(a, b);
}

// Joined at the end snap, a horizontal or vertical wall follows the wall met there and a
// free one takes the snap point: either may come back beside its start.
float CreateWallViewHandler::snappedLength() const
{
    HomeWall* end = endSnapWall();
    if (!end)
        return (m_current->position2() - m_current->position1()).length();
    const auto [first, second] = m_current->followedEnds(*end, m_endSnapComponent, HomeWall::FinishEnd);
    return (second - first).length();
}

void CreateWallViewHandler::rememberCursor(QMouseEvent* event, IView2D* view)
{
    m_cursor = view->mapToWorld(event);
    m_cursorFree = event->modifiers().testFlag(Qt::ControlModifier);
}

// The current wall becomes real, joined at its start and, when closing is asked and an
// end snap is there, at its end, as one undoable step that also holds where the joins
// moved the walls met; it is no longer the wall being drawn. True when it closed the chain.
bool CreateWallViewHandler::finishCurrent(bool closing)
{
    HomeWall* wall = m_current;
    HomeWall* start = startSnapWall();
    HomeWall* end = closing ? endSnapWall() : nullptr;
    auto* command = new CreateWallCommand(wall);
    command->recordJoins([&] {
        if (start)
            HomeWall::linkTo(wall, HomeWall::StartEnd, start, m_startSnapComponent);
        command->startPoint = wall->position1();
        command->setStartWall(start);
        command->startSnap = m_startSnapComponent;
        setStartSnap(wall, HomeWall::FinishEnd);
        wall->setTransient(false);
        setCurrent(nullptr);
        if (end)
            joinEnd(wall, end, m_endSnapComponent);
    });
    ICommandManager::find()->push(command);
    return end != nullptr;
}

// A wall finished on another wall ends the chain, joined there.
void CreateWallViewHandler::joinEnd(HomeWall* wall, HomeWall* end, int component)
{
    HomeWall::linkTo(wall, HomeWall::FinishEnd, end, component);
    if (!wall->isFreeAngle())
        end->updateLinksTo(wall);
    else if (component == HomeWall::Body)
        wall->setPosition2(end->centerLine().footPoint(wall->position2()));
    else
        wall->setPosition2(end->endPointAt(component));
}

bool CreateWallViewHandler::wheelEvent(QWheelEvent* event, IView2D*)
{
    if (event->modifiers() != Qt::ShiftModifier)
        return false;
    if (wheelDelta(event) < 1) {
        if (m_presetIndex > 0)
            --m_presetIndex;
    } else if (m_presetIndex < 2) {
        ++m_presetIndex;
    }
    if (m_current)
        m_current->setThickness(thickness());
    return true;
}

bool CreateWallViewHandler::keyPressEvent(QKeyEvent* event, IView2D*)
{
    if (!m_current)
        return false;
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const QString digit(QChar('0' + (key - Qt::Key_0)));
        const QString longer = m_typed == QStringLiteral("0") ? digit : m_typed + digit;
        if (longer.toInt() <= longestTypedLength)
            m_typed = longer;
    } else if (key == Qt::Key_Backspace) {
        m_typed.chop(1);
    } else if ((key == Qt::Key_Enter || key == Qt::Key_Return) && !m_typed.isEmpty()) {
        if (!commitTyped())
            return true;
    } else {
        return false;
    }
    applyTyped();
    return true;
}

// Like a click without an end snap: the chain goes on from the finished wall's end.
bool CreateWallViewHandler::commitTyped()
{
    HomeWall* wall = m_current;
    if ((wall->position2() - wall->position1()).length() < shortestWall)
        return false;
    finishCurrent(false);
    refreshWalls();
    startCurrentAt(newWall(wall->direction()), wall->position2());
    m_typed.clear();
    return true;
}

// The typed millimetres along the current wall, or along the way the cursor last
// pointed while the wall has no length; with neither, the end stays.
void CreateWallViewHandler::applyTyped()
{
    m_indicator->setHighlighted(!m_typed.isEmpty());
    if (m_typed.isEmpty())
        return;
    const Vec2 a = m_current->position1();
    Vec2 u = m_current->directionFrom(HomeWall::StartEnd);
    if (u.length() < 1e-6f) {
        if (m_aim.length() < 1e-6f)
            return;
        u = m_aim;
        m_current->setDirection(m_aimDirection);
    }
    u.normalize();
    const float length = float(m_typed.toDouble() * 0.001);
    m_current->setPosition2(a + u * length);
    setEndSnap(nullptr, 0);
    m_marker->hide();
    showMeasure();
}

// Undo and redo of a finished wall of the chain move the chain's start; no snap wall
// is kept across them unchecked.
void CreateWallViewHandler::onWallCommand(CreateWallCommand* command, bool undone)
{
    setEndSnap(nullptr, 0);
    if (m_marker)
        m_marker->hide();
    HomeWall* wall = command->wall();
    if (!m_current) {
        setStartSnap(nullptr, 0);
    } else if (wall && undone) {
        HomeWall* start = command->startWall();
        setStartSnap(start && start->isActive() ? start : nullptr, command->startSnap);
        m_current->setPosition1(wall->position1());
    } else if (wall) {
        setStartSnap(wall, HomeWall::FinishEnd);
        m_current->setPosition1(wall->position2());
    }
    refreshWalls();
    // The start moved under a still cursor: what a click commits must agree with its direction.
    IViewService2D* service = IViewService2D::instance();
    if (m_current && service && service->view())
        aimCurrent(m_cursor, m_cursorFree, service->view());
}
