/*
 * Draws a window's symbol inside the shared opening. Two unfilled panes split the width at its
 * half, one on each side of the middle line, and the window's offset shifts them together. Two
 * side pieces are shown only when that offset is not zero.
 */
#include "view/QWallWndGraphicsItem.h"

#include "model/HomeWindow.h"
#include "view/PlanColors.h"
#include "view/QPlanDetailItem.h"

#include <QPen>

namespace {

constexpr float paneThickness = 3.5f;

} // namespace

QWallWndGraphicsItem::QWallWndGraphicsItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeWall* wall,
                                           HomeWindow* window)
    : QWallAttachmentItem(parent, scene, wall, window)
    , m_window(window)
{
    const QPen light(itemLightColor, 0);
    m_pane1 = new QPlanDetailItem<QGraphicsRectItem>(this, this);
    m_pane2 = new QPlanDetailItem<QGraphicsRectItem>(this, this);
    m_side1 = new QPlanDetailItem<QGraphicsRectItem>(this, this);
    m_side2 = new QPlanDetailItem<QGraphicsRectItem>(this, this);
    for (QGraphicsRectItem* part : {m_pane1, m_pane2, m_side1, m_side2}) {
        part->setPen(light);
        part->setBrush(Qt::NoBrush);
    }
    m_side1->hide();
    m_side2->hide();
    updateShape();
}

void QWallWndGraphicsItem::updateShape()
{
    const float w = m_window->width() * 70;
    const float ow = m_window->offset() * 70;
    const float h = wallThickness() / 2;
    m_pane1->setRect(0, -paneThickness, w / 2, paneThickness);
    m_pane2->setRect(w / 2, 0, w / 2, paneThickness);
    m_pane1->setPos(0, -ow);
    m_pane2->setPos(0, -ow);
    // With zero offset the panes sit inside the wall and the side pieces stay hidden.
    if (ow == 0) {
        m_side1->hide();
        m_side2->hide();
        return;
    }
    m_side1->show();
    m_side2->show();
    // Take offset 20, h = 7 and pane thickness 3.5: each side piece starts at y = -23.5, the outer
    // edge of the shifted pane, and runs 16.5 units to -7, the -y face.
    if (ow > 0) {
        // From the displaced panes back to the -y face.
        m_side1->setRect(-paneThickness, -(paneThickness + ow), paneThickness, ow - h + paneThickness);
        m_side2->setRect(w, -(paneThickness + ow), paneThickness, ow - h + paneThickness);
    } else {
        m_side1->setRect(-paneThickness, h, paneThickness, -ow - h + paneThickness);
        m_side2->setRect(w, h, paneThickness, -ow - h + paneThickness);
    }
}
