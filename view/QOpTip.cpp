/*
 * Draws a box filled with the tip colour and outlined by a black hairline behind a child text
 * item, resizes it whenever the text is set, and keeps it hidden at the overlays' z.
 */
#include "view/QOpTip.h"

#include "view/PlanColors.h"
#include "view/PlanLayers.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPen>

QOpTip::QOpTip(QGraphicsItem* parent, QGraphicsScene* scene)
    : QGraphicsRectItem(parent)
{
    // A tip with a parent reaches the scene through that parent.
    if (!parent && scene)
        scene->addItem(this);
    m_text = new QGraphicsSimpleTextItem(QString(), this);
    m_text->setPos(3, 3);
    setBrush(QBrush(opTipColor));
    setPen(QPen(Qt::black, 0));
    hide();
    setZValue(overlayZ);
}

void QOpTip::setText(const QString& text)
{
    m_text->setText(text);
    const QRectF box = m_text->boundingRect();
    // The text sits at 3,3, so a 50 by 14 text gives a 56 by 20 box.
    setRect(0, 0, box.width() + 6, box.height() + 6);
}

QString QOpTip::text() const
{
    return m_text->text();
}
