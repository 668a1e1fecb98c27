/*
 * Shows a pillar as a borderless child rectangle in the light item colour; the pillar's changed
 * signal resizes it and moves this item to the pillar's position.
 */
#include "view/QPillarGraphicsItem.h"

#include "model/HomePillar.h"
#include "view/PlanColors.h"

#include <QBrush>
#include <QPen>

QPillarGraphicsItem::QPillarGraphicsItem(QGraphicsScene* scene, HomePillar* pillar)
    : QBaseHomeGraphicsItem(nullptr, scene, pillar)
    , m_body(new QGraphicsRectItem(this))
    , m_pillar(pillar)
{
    m_body->setPen(Qt::NoPen);
    m_body->setBrush(QBrush(itemLightColor));
    m_changedGuard.connectFunction(pillar->changed, [this](HomeEntityBase*) { updateGeometry(); });
    updateGeometry();
}

void QPillarGraphicsItem::updateGeometry()
{
    // At 70 scene units a metre; the rectangle is centred on the item's origin, so a 0.4 by 0.4 m
    // pillar spans -14 to 14.
    const Vec2 size = m_pillar->size() * 70;
    m_body->setRect(-size.x / 2, -size.y / 2, size.x, size.y);
    setPos(m_pillar->position().toScenePoint());
}
