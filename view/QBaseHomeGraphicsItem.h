#pragma once

#include "model/SignalSafer.h"

#include <QGraphicsRectItem>

class EntityBase;
class HomeEntityBase;
class QGraphicsScene;

// Base of the scene items that show a plan entity: the item lives as long as the
// entity, shows while the entity is active and visible, and takes its z value.
// Subclasses do the drawing.
class QBaseHomeGraphicsItem : public QGraphicsRectItem
{
public:
    // An item without a parent item joins the given scene.
    QBaseHomeGraphicsItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeEntityBase* entity);
    ~QBaseHomeGraphicsItem() override;

    HomeEntityBase* entity() const { return m_entity; }

    // Lays out now what the item left to be laid out after a paint.
    virtual void layoutPending() {}
    // True when, at that many pixels per scene unit, the entity's details would be
    // smaller than a pixel and the entity is drawn as its box (or not at all).
    virtual bool drawsAsBox(qreal pixelsPerUnit) const
    {
        Q_UNUSED(pixelsPerUnit);
        return false;
    }

    void onVisibilityChanged(bool);
    void onEntityDeleted(EntityBase*);

protected:
    SignalConnectionList m_connections;

private:
    HomeEntityBase* m_entity;
};
