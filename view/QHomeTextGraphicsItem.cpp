/*
 * Keeps a simple text child in step with a HomeText: the entity's changed signal moves and turns
 * this item and rebuilds the text, while textChanged rebuilds the text alone. The child is a plan
 * detail item whose owner is this item, so it paints only while drawsAsBox answers no at the
 * painter's scale.
 */
#include "view/QHomeTextGraphicsItem.h"

#include "model/HomeText.h"
#include "view/QPlanDetailItem.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsSimpleTextItem>

QHomeTextGraphicsItem::QHomeTextGraphicsItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeText* text)
    : QBaseHomeGraphicsItem(parent, scene, text)
    , m_text(text)
{
    m_connections.connectFunction(text->changed, [this](HomeEntityBase*) { updateGeometry(); });
    m_connections.connect(text->textChanged, this, &QHomeTextGraphicsItem::updateText);
    // Made before the first updateGeometry, which reaches it through updateText.
    m_textItem = new QPlanDetailItem<QGraphicsSimpleTextItem>(this, this);
    updateGeometry();
}

void QHomeTextGraphicsItem::updateGeometry()
{
    setPos(m_text->position().toScenePoint());
    setRotation(m_text->rotation());
    updateText();
}

bool QHomeTextGraphicsItem::drawsAsBox(qreal pixelsPerUnit) const
{
    // Font pixel size times the painter's scale: a 12-pixel font at a scale of 0.1 gives 1.2,
    // under 2, so the glyphs are left out.
    return m_textItem->font().pixelSize() * pixelsPerUnit < 2;
}

// The font is built as the text measures its outline, so the outline fits what is drawn.
void QHomeTextGraphicsItem::updateText()
{
    m_textItem->setText(m_text->text());
    m_textItem->setBrush(QBrush(m_text->color()));
    QFont font(m_text->fontFamily());
    font.setPixelSize(HomeText::pixelSizeFor(m_text->fontSize()));
    m_textItem->setFont(font);
}
