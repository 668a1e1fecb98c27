/*
 * Joins the scene when it has no parent, takes only left clicks, and stacks at z 11000, above the
 * 9999 overlay.
 */
#include "view/QGraphicsPixmapButton.h"

#include <QGraphicsScene>

QGraphicsPixmapButton::QGraphicsPixmapButton(const QPixmap& pixmap, QGraphicsItem* parent, QGraphicsScene* scene)
    : QGraphicsPixmapItem(pixmap, parent)
{
    if (!parent && scene)
        scene->addItem(this);
    setAcceptedMouseButtons(Qt::LeftButton);
    setZValue(11000);
}
