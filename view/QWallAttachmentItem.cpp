/*
 * Lays out the opening that every door and window item shares: a background-coloured mask over the
 * wall and two light jambs, all children of this item. The constructor links the attachment's
 * detached signal to self-deletion and its changed signal to onAttachmentChanged.
 * onAttachmentChanged moves the item along the wall, sizes the mask and jambs from the wall
 * thickness and the width, and then calls updateShape for the subclass symbol.
 */
#include "view/QWallAttachmentItem.h"

#include "model/HomeWall.h"
#include "model/WallAttachment.h"
#include "view/PlanColors.h"
#include "view/QPlanDetailItem.h"

#include <QBrush>
#include <QPen>

namespace {

constexpr float jambWidth = 3.5f;
constexpr float maskOverlap = 3.0f;

} // namespace

QWallAttachmentItem::QWallAttachmentItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeWall*,
                                         WallAttachment* attachment)
    : QBaseHomeGraphicsItem(parent, scene, attachment)
    , m_attachment(attachment)
{
    m_mask = new QGraphicsRectItem(this);
    m_mask->setPen(Qt::NoPen);
    m_mask->setBrush(QBrush(sceneBackgroundColor));
    m_jamb1 = new QPlanDetailItem<QGraphicsRectItem>(this, this);
    m_jamb2 = new QPlanDetailItem<QGraphicsRectItem>(this, this);
    for (QGraphicsRectItem* jamb : {m_jamb1, m_jamb2}) {
        jamb->setPen(Qt::NoPen);
        jamb->setBrush(QBrush(itemLightColor));
    }
    m_connections.connectFunction(attachment->detached,
                                  [this](WallAttachment*, HomeWall*) { onAttachmentRemoved(); });
    m_connections.connectFunction(attachment->changed, [this](HomeEntityBase*) { onAttachmentChanged(); });
    // This runs from the base constructor, so it reaches only the empty base updateShape; each
    // subclass lays out its own symbol in its own constructor.
    onAttachmentChanged();
}

float QWallAttachmentItem::wallThickness() const
{
    const HomeWall* wall = m_attachment->wall();
    return wall ? wall->thickness() * 70 : 0.0f;
}

bool QWallAttachmentItem::drawsAsBox(qreal pixelsPerUnit) const
{
    return wallThickness() * pixelsPerUnit < 1;
}

void QWallAttachmentItem::updateShape()
{
}

void QWallAttachmentItem::onAttachmentChanged()
{
    const float t = wallThickness();
    const float w = m_attachment->width() * 70;
    setPos(m_attachment->positionAlongWall() * 70, 0);
    // The mask reaches maskOverlap past each face so that it covers the face lines. For t = 14 it
    // spans y from -10 to 10.
    m_mask->setRect(0, -t / 2 - maskOverlap, w, t + 2 * maskOverlap);
    m_jamb1->setRect(0, -t / 2, jambWidth, t);
    m_jamb2->setRect(0, -t / 2, jambWidth, t);
    m_jamb1->setPos(-jambWidth, 0);
    m_jamb2->setPos(w, 0);
    updateShape();
}

void QWallAttachmentItem::onAttachmentRemoved()
{
    delete this;
}
