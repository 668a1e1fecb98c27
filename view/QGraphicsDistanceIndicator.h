#pragma once

#include "model/Vec2.h"

#include <QGraphicsItemGroup>

class QGraphicsArrow;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;

// A dimension between two plan points: two arrows, two extension lines and the
// length in millimetres, kept upright and on the same screen side.
class QGraphicsDistanceIndicator : public QGraphicsItemGroup
{
public:
    QGraphicsDistanceIndicator(QGraphicsItem* parent, QGraphicsScene* scene);

    // Points in metres.
    void setPoints(Vec2 p1, Vec2 p2);
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlight != nullptr; }
    void setOffset(float metres) { m_offset = metres; }

    // The whole millimetres of a length in metres, as the indicator shows them.
    static QString millimetreText(float metres);

    QGraphicsArrow* arrow1() const { return m_arrow1; }
    QGraphicsArrow* arrow2() const { return m_arrow2; }
    QGraphicsItemGroup* label() const { return m_label; }
    QGraphicsSimpleTextItem* text() const { return m_text; }
    QGraphicsLineItem* tick1() const { return m_tick1; }
    QGraphicsLineItem* tick2() const { return m_tick2; }
    QGraphicsRectItem* highlight() const { return m_highlight; }

private:
    void relayoutHighlight();

    float m_offset = 0.5f;
    QGraphicsArrow* m_arrow1;
    QGraphicsArrow* m_arrow2;
    QGraphicsItemGroup* m_label;
    QGraphicsSimpleTextItem* m_text;
    QGraphicsLineItem* m_tick1;
    QGraphicsLineItem* m_tick2;
    QGraphicsRectItem* m_highlight = nullptr;
};
