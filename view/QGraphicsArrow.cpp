/*
 * Draws an arrow as three zero-width lines in the group's own frame: the shaft runs along +x and
 * two head strokes slant back from its tip. setVector sets the length and rotates the whole group
 * to the vector's angle.
 */
#include "view/QGraphicsArrow.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QPen>

QGraphicsArrow::QGraphicsArrow(QGraphicsItem* parent, QGraphicsScene* scene)
    : QGraphicsItemGroup(parent)
{
    if (!parent && scene)
        scene->addItem(this);
    m_shaft = new QGraphicsLineItem(this);
    m_head1 = new QGraphicsLineItem(this);
    m_head2 = new QGraphicsLineItem(this);
}

void QGraphicsArrow::setColor(const QColor& color)
{
    m_color = color;
    const QPen pen(color, 0);
    m_shaft->setPen(pen);
    m_head1->setPen(pen);
    m_head2->setPen(pen);
}

void QGraphicsArrow::setVector(Vec2 vector)
{
    m_vector = vector;
    // m_vector keeps only the unit direction; e.g. (30,40) gives length 50, tip 50.5, and the head
    // strokes end at x 40.5, y -9.5 and 10.5.
    const qreal length = m_vector.normalize();
    const qreal tip = length + 0.5;
    const qreal back = tip - m_headSize;
    m_shaft->setLine(0.5, 0.5, tip, 0.5);
    m_head1->setLine(tip, 0.5, back, 0.5 - m_headSize);
    m_head2->setLine(tip, 0.5, back, 0.5 + m_headSize);
    setRotation(vector.angle());
}
