#pragma once

#include "model/Vec2.h"

#include <QColor>
#include <QGraphicsItemGroup>

class QGraphicsLineItem;
class QGraphicsScene;

// An arrow from the item's position (its tail) along a vector in scene units.
class QGraphicsArrow : public QGraphicsItemGroup
{
public:
    QGraphicsArrow(QGraphicsItem* parent, QGraphicsScene* scene);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setVector(Vec2 vector);
    // The unit direction last set.
    Vec2 vector() const { return m_vector; }

    QGraphicsLineItem* shaft() const { return m_shaft; }
    QGraphicsLineItem* head1() const { return m_head1; }
    QGraphicsLineItem* head2() const { return m_head2; }

private:
    QColor m_color;
    Vec2 m_vector{1.0f, 0.0f};
    float m_headSize = 10.0f;
    QGraphicsLineItem* m_shaft;
    QGraphicsLineItem* m_head1;
    QGraphicsLineItem* m_head2;
};
