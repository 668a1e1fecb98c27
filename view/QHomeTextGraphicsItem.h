#pragma once

#include "view/QBaseHomeGraphicsItem.h"

class HomeText;
class QGraphicsSimpleTextItem;

// Draws a plan text with its top-left corner at the text's position, turned by its rotation.
class QHomeTextGraphicsItem : public QBaseHomeGraphicsItem
{
public:
    QHomeTextGraphicsItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeText* text);

    void updateGeometry();
    void updateText();
    // Under two pixels high, the glyphs would be under a pixel wide: the text is left out.
    bool drawsAsBox(qreal pixelsPerUnit) const override;

    QGraphicsSimpleTextItem* textItem() const { return m_textItem; }

private:
    QGraphicsSimpleTextItem* m_textItem = nullptr;
    HomeText* m_text;
};
