/*
 * Draws a door's symbol on top of the shared opening: two leaf rectangles and two quarter-circle
 * arcs, all light outlines with no fill. layoutDoor runs from the constructor and from every
 * updateShape. It reads the door's width, type and open type and passes them to one layout helper.
 * That helper shows only the parts this kind of door uses, through showParts, and sizes them in
 * the attachment's frame.
 */
#include "view/QWallDoorGraphicsItem.h"

#include "model/HomeDoor.h"
#include "view/PlanColors.h"
#include "view/QPlanDetailItem.h"

#include <QGraphicsEllipseItem>
#include <QPen>

namespace {

constexpr float leafThickness = 3.5f;
// Qt counts ellipse angles in sixteenths of a degree.
constexpr int quarterTurn = 90 * 16;

} // namespace

QWallDoorGraphicsItem::QWallDoorGraphicsItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeWall* wall,
                                             HomeDoor* door)
    : QWallAttachmentItem(parent, scene, wall, door)
    , m_door(door)
{
    const QPen light(itemLightColor, 0);
    m_leaf1 = new QPlanDetailItem<QGraphicsRectItem>(this, this);
    m_arc1 = new QPlanDetailItem<QGraphicsEllipseItem>(this, this);
    m_leaf2 = new QPlanDetailItem<QGraphicsRectItem>(this, this);
    m_arc2 = new QPlanDetailItem<QGraphicsEllipseItem>(this, this);
    for (QAbstractGraphicsShapeItem* part : {static_cast<QAbstractGraphicsShapeItem*>(m_leaf1),
                                             static_cast<QAbstractGraphicsShapeItem*>(m_arc1),
                                             static_cast<QAbstractGraphicsShapeItem*>(m_leaf2),
                                             static_cast<QAbstractGraphicsShapeItem*>(m_arc2)}) {
        part->setPen(light);
        part->setBrush(Qt::NoBrush);
    }
    m_arc1->setSpanAngle(quarterTurn);
    m_arc2->setSpanAngle(quarterTurn);
    layoutDoor();
}

void QWallDoorGraphicsItem::updateShape()
{
    layoutDoor();
}

void QWallDoorGraphicsItem::layoutDoor()
{
    const float w = m_door->width() * 70;
    const int openType = m_door->openType();
    switch (m_door->doorType()) {
    case 0:
        layoutSwing(w, openType);
        break;
    case 1:
        layoutDoubleSwing(w, openType);
        break;
    case 2:
        layoutDoubleSliding(w);
        break;
    case 3:
        layoutSingleSliding(w, wallThickness(), openType);
        break;
    // An unknown door type leaves every part as the last layout set it.
    default:
        break;
    }
}

void QWallDoorGraphicsItem::showParts(bool leaf1, bool arc1, bool leaf2, bool arc2)
{
    m_leaf1->setVisible(leaf1);
    m_arc1->setVisible(arc1);
    m_leaf2->setVisible(leaf2);
    m_arc2->setVisible(arc2);
}

// One leaf hinged at the far (open types 0, 2) or near (1, 3) edge, opening to -y (0, 1) or +y (2, 3).
void QWallDoorGraphicsItem::layoutSwing(float w, int openType)
{
    showParts(true, true, false, false);
    m_leaf1->setPos(0.5, 0.5);
    // The arc is a full circle of radius w centred on the arc item's position, so putting that
    // position at the hinge makes the visible quarter swing about the hinge.
    m_arc1->setRect(-w, -w, 2 * w, 2 * w);
    struct Layout { QRectF leaf; int start; QPointF hinge; };
    // For open type 0 the hinge is (w, 0) and the arc starts at 90 degrees. Qt counts angles
    // counter-clockwise with y down, so 90 degrees points to -y. The arc then sweeps to 180
    // degrees, from the open leaf's free end at (w, -w) to the closed position at (0, 0).
    const Layout layouts[] = {
        {QRectF(w - leafThickness, -w, leafThickness, w), quarterTurn, QPointF(w, 0)},
        {QRectF(0, -w, leafThickness, w), 0, QPointF(0, 0)},
        {QRectF(w - leafThickness, 0, leafThickness, w), 2 * quarterTurn, QPointF(w, 0)},
        {QRectF(0, 0, leafThickness, w), 3 * quarterTurn, QPointF(0, 0)},
    };
    if (openType >= 0 && openType < 4) {
        const Layout& layout = layouts[openType];
        m_leaf1->setRect(layout.leaf);
        m_arc1->setStartAngle(layout.start);
        m_arc1->setPos(layout.hinge);
    } else {
        // An open type outside 0 to 3 resets only the arc's position; the leaf rect and the start
        // angle keep their previous values.
        m_arc1->setPos(0, 0);
    }
    // Called after setPos so the arc gets the same half-unit shift as the leaf.
    m_arc1->moveBy(0.5, 0.5);
}

void QWallDoorGraphicsItem::layoutDoubleSwing(float w, int openType)
{
    showParts(true, true, true, true);
    const float half = w / 2;
    // Each leaf covers half the opening, so each arc has radius w/2 around its own hinge at one
    // jamb: arc1 at x = w, arc2 at x = 0.
    m_arc1->setRect(-half, -half, w, w);
    m_arc2->setRect(-half, -half, w, w);
    m_arc1->setPos(w, 0);
    m_arc2->setPos(0, 0);
    // Open types 0 and 1 both swing to -y, and 2 and 3 both swing to +y. Any other value leaves
    // the leaves and start angles as they were.
    if (openType == 0 || openType == 1) {
        m_leaf1->setRect(w - leafThickness, -half, leafThickness, half);
        m_arc1->setStartAngle(quarterTurn);
        m_leaf2->setRect(0, -half, leafThickness, half);
        m_arc2->setStartAngle(0);
    } else if (openType == 2 || openType == 3) {
        m_leaf1->setRect(w - leafThickness, 0, leafThickness, half);
        m_arc1->setStartAngle(2 * quarterTurn);
        m_leaf2->setRect(0, 0, leafThickness, half);
        m_arc2->setStartAngle(3 * quarterTurn);
    }
}

void QWallDoorGraphicsItem::layoutDoubleSliding(float w)
{
    showParts(true, false, true, false);
    // Each panel covers half the width, on opposite sides of the middle line: leaf1 just above y =
    // 0 and leaf2 just below it.
    m_leaf1->setRect(0, -leafThickness, w / 2, leafThickness);
    m_leaf2->setRect(w / 2, 0, w / 2, leafThickness);
}

// A panel one unit outside the face on the side away from the opening side.
void QWallDoorGraphicsItem::layoutSingleSliding(float w, float t, int openType)
{
    showParts(true, false, false, false);
    // With t = 14, open types 0 and 1 put the panel at y from 8 to 11.5, on the +y side; types 2
    // and 3 mirror it to -11.5 through -8.
    if (openType == 0 || openType == 1)
        m_leaf1->setRect(0, t / 2 + 1, w, leafThickness);
    else if (openType == 2 || openType == 3)
        m_leaf1->setRect(0, -t / 2 - 1 - leafThickness, w, leafThickness);
}
