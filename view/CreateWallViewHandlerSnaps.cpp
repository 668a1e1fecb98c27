// The wall tool's mouse moves: snapping to walls, the direction rule and fold-back.
#include "view/CreateWallViewHandler.h"

#include "model/HomeDocument.h"
#include "model/HomeWall.h"
#include "model/UiText.h"
#include "model/WallLink.h"
#include "view/IView2D.h"
#include "view/QGraphicsDistanceIndicator.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QMouseEvent>

#include <cmath>

bool CreateWallViewHandler::isNear(Vec2 a, Vec2 b)
{
    // The distance is scaled by 70 into scene units: points 0.1 apart give 7, which is near, and
    // points 0.15 apart give 10.5, which is not.
    return (a - b).length() * 70 < 10;
}

std::optional<std::pair<Vec2, int>> CreateWallViewHandler::snapToWall(Vec2 point, const HomeWall* wall)
{
    // Ends are tried before the body and the start end first, so on a wall short enough for both
    // ends to be near, the start end wins.
    if (isNear(wall->position1(), point))
        return std::make_pair(wall->position1(), int(HomeWall::StartEnd));
    if (isNear(wall->position2(), point))
        return std::make_pair(wall->position2(), int(HomeWall::FinishEnd));
    if (const std::optional<Vec2> foot = snapToWallBody(wall, point))
        return std::make_pair(*foot, int(HomeWall::Body));
    return std::nullopt;
}

std::optional<Vec2> CreateWallViewHandler::snapToWallBody(const HomeWall* wall, Vec2 point)
{
    // A free-angle wall offers only its two ends for snapping.
    if (wall->isFreeAngle())
        return std::nullopt;
    Vec2 min, max;
    wall->sceneBodyRect(min, max);
    // The body rectangle is in scene units, so the point is scaled by 70 for the test, while the
    // foot is taken on the unscaled point.
    if (!BoundingBox2D(min, max).contains(point * 70))
        return std::nullopt;
    return wall->centerLine().footPoint(point);
}

void CreateWallViewHandler::refreshWalls()
{
    // Rebuilt on each move, so walls added or removed since the last move are seen; with no
    // current document the list stays empty and nothing snaps.
    m_walls.clear();
    if (HomeDocument* document = HomeDocument::current())
        document->collectEntitiesVector(m_walls, TypeHomeWall);
}

bool CreateWallViewHandler::wouldFoldBack(HomeWall* wall, HomeWall* start, int startComponent)
{
    // A free-angle new wall is never refused.
    if (wall->isFreeAngle())
        return false;
    // Starting on a body, any wall of the same direction would run along that body.
    if (startComponent == HomeWall::Body)
        return wall->direction() == start->direction();
    std::vector<WallLink*> links;
    start->collectLinksAt(startComponent, links);
    // The start wall and every wall linked at the same end all meet at the joint, so each is
    // checked.
    std::vector<std::pair<HomeWall*, int>> candidates{{start, startComponent}};
    for (const WallLink* link : links)
        candidates.emplace_back(link->target, link->targetComponent);
    // The new wall's direction away from the joint, since position1 lies on the start snap.
    const Vec2 d1 = wall->position2() - wall->position1();
    for (const auto& [other, component] : candidates) {
        if (other->direction() != wall->direction())
            continue;
        // The other wall's direction towards the joint.
        const Vec2 d2 = component == HomeWall::FinishEnd ? other->position2() - other->position1()
                                                         : other->position1() - other->position2();
        // Only the shared axis matters for two walls of one direction. If another wall runs from
        // x=0 to the joint at x=2 (d2.x=2) and the new wall goes from 2 to 1 (d1.x=-1), the
        // product is -2 and the wall folds back; going on to 3 gives +2.
        const float product = wall->isVertical() ? d1.y * d2.y : d1.x * d2.x;
        if (product < 0)
            return true;
    }
    return false;
}

bool CreateWallViewHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    refreshWalls();
    // The cursor is stored before aiming, so undo and redo can aim again from the same place.
    rememberCursor(event, view);
    if (!m_current)
        return moveIdle(event, view);
    aimCurrent(m_cursor, m_cursorFree, view);
    return true;
}

bool CreateWallViewHandler::moveIdle(QMouseEvent* event, IView2D* view)
{
    const QPoint pixel = event->position().toPoint();
    // The scene point only places the marker when nothing snaps; the world point is the one tested
    // against walls.
    const Vec2 s = view->mapToScene(pixel.x(), pixel.y());
    const Vec2 w = view->mapToWorld(event);
    view->showTip(QString());
    // The start snap is cleared on every idle move; the first wall in the list that snaps wins.
    setStartSnap(nullptr, 0);
    for (HomeEntityBase* entity : m_walls) {
        auto* wall = static_cast<HomeWall*>(entity);
        const auto snap = snapToWall(w, wall);
        if (!snap)
            continue;
        const float t = wall->thickness() * 70;
        m_marker->setPos(snap->first.toScenePoint());
        // The marker is the wall's thickness plus 2 scene units wide: thickness 0.1 gives t=7 and
        // the rect (-5, -5, 9, 9).
        m_marker->setRect(-t * 0.5f - 1.5f, -t * 0.5f - 1.5f, t + 2, t + 2);
        setStartSnap(wall, snap->second);
        view->showTip(QStringLiteral(u"连接"));
        break;
    }
    // With no snap, the marker follows the cursor.
    if (!m_startSnapWall)
        m_marker->setPos(s.x, s.y);
    m_marker->show();
    return false;
}

Vec2 CreateWallViewHandler::aimAt(Vec2 cursor, bool free, IView2D* view)
{
    const Vec2 a = m_current->position1();
    // A free aim lays the end exactly at the cursor, at any angle.
    if (free) {
        m_current->setDirection(HomeWall::FreeAngle);
        return cursor;
    }
    const float theta = (cursor - a).angle();
    // This is the 45-degree sector of the cursor's angle. At 0 degrees m=1, which is odd and shows
    // the thickness hint; at 45 degrees m=2, which is even and shows the free-wall hint, so cursor
    // angles near a diagonal suggest Ctrl.
    const int m = int(std::ceil((theta + 22.5f) / 45));
    view->showTip(m % 2 == 0 ? QStringLiteral(u"按住 Ctrl 画自由墙") : UiText::wallThicknessHint());
    // The horizontal/vertical boundary lies at 45 degrees: 0 gives k=1 (horizontal), 46 gives
    // ceil(91/90)=2 (vertical), and 90 gives 2 (vertical).
    const int k = int(std::ceil((theta + 45.0f) / 90.0f));
    if (k % 2 == 1) {
        m_current->setDirection(HomeWall::Horizontal);
        // The end keeps the start's y, so the wall stays axis-aligned however far off the axis the
        // cursor is.
        return Vec2(cursor.x, a.y);
    }
    m_current->setDirection(HomeWall::Vertical);
    return Vec2(a.x, cursor.y);
}

void CreateWallViewHandler::aimCurrent(Vec2 cursor, bool free, IView2D* view)
{
    const Vec2 a = m_current->position1();
    const Vec2 p = aimAt(cursor, free, view);
    if ((p - a).length() < shortestWall) {
        // Turned across by the direction rule, the wall has lost its length. The turn put
        // the end onto the start but told only directionChanged (its item follows that);
        // setting the end again tells changed as well, as every other aim does. No end is
        // left to snap.
        if (m_current->position2() == a) {
            m_current->setPosition2(a);
            setEndSnap(nullptr, 0);
            m_marker->hide();
        }
        showMeasure();
        return;
    }
    // Only a wall of at least shortestWall (0.05) reaches this line, so m_aim is never normalized
    // from a zero vector here.
    m_current->setPosition2(p);
    m_aim = m_current->position2() - a;
    m_aim.normalize();
    m_aimDirection = m_current->direction();
    showMeasure();
    m_indicator->setHighlighted(false);
    // Any mouse move discards a half-typed length.
    m_typed.clear();
    HomeWall* start = startSnapWall();
    // A fold-back returns before end snapping, so the end snap from an earlier move stays set.
    if (start && wouldFoldBack(m_current, start, m_startSnapComponent)) {
        view->widget()->setCursor(Qt::ForbiddenCursor);
        return;
    }
    view->widget()->unsetCursor();
    updateEndSnap(m_current->position2());
    if (m_endSnapWall)
        view->showTip(QStringLiteral(u"闭合"));
}

void CreateWallViewHandler::updateEndSnap(Vec2 end)
{
    setEndSnap(nullptr, 0);
    for (HomeEntityBase* entity : m_walls) {
        auto* wall = static_cast<HomeWall*>(entity);
        // The start snap's own wall is skipped, so a wall never ends on the wall it started from.
        if (wall == m_startSnapWall)
            continue;
        const auto snap = snapToWall(end, wall);
        if (!snap)
            continue;
        // A body snap onto a parallel wall would lay the new wall along it.
        if (snap->second == HomeWall::Body && m_current->direction() == wall->direction() && !wall->isFreeAngle())
            continue;
        const float t = wall->thickness() * 70;
        m_marker->setPos(snap->first.toScenePoint());
        // The end marker is the thickness plus 1 scene unit wide: thickness 0.2 gives t=14 and the
        // rect (-8, -8, 15, 15).
        m_marker->setRect(-t * 0.5f - 1, -t * 0.5f - 1, t + 1, t + 1);
        setEndSnap(wall, snap->second);
        break;
    }
    // The marker is shown only while an end snap exists.
    m_marker->setVisible(m_endSnapWall != nullptr);
}
