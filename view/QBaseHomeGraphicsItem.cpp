/*
 * Binds a scene item to its plan entity through the entity's signals: the item shows only while
 * the entity is both active and visible, copies the entity's z value on each change, and deletes
 * itself when the entity is destroyed.
 */
#include "view/QBaseHomeGraphicsItem.h"

#include "model/HomeEntityBase.h"

#include <QGraphicsScene>
#include <QPen>

QBaseHomeGraphicsItem::QBaseHomeGraphicsItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeEntityBase* entity)
    : QGraphicsRectItem(parent)
    , m_entity(entity)
{
    if (!parent && scene)
        scene->addItem(this);
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
    m_connections.connect(entity->destroyed, this, &QBaseHomeGraphicsItem::onEntityDeleted);
    m_connections.connect(entity->visibleChanged, this, &QBaseHomeGraphicsItem::onVisibilityChanged);
    m_connections.connect(entity->activeChanged, this, &QBaseHomeGraphicsItem::onVisibilityChanged);
    m_connections.connectFunction(entity->zChanged, [this](double z) { setZValue(z); });
    // Applies the entity's current state once at construction; the bool argument is ignored.
    onVisibilityChanged(true);
    setZValue(entity->zValue());
}

QBaseHomeGraphicsItem::~QBaseHomeGraphicsItem()
{
    m_connections.disconnectAll();
}

void QBaseHomeGraphicsItem::onVisibilityChanged(bool)
{
    setVisible(m_entity->isActive() && m_entity->isVisible());
}

void QBaseHomeGraphicsItem::onEntityDeleted(EntityBase*)
{
    // The destructor then disconnects every signal connection the item holds.
    delete this;
}
