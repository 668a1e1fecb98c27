/*
 * The scene must not be null: the constructor adds the layer to it unchecked.
 */
#include "view/QSelectionLayer.h"

#include "view/PlanLayers.h"

#include <QGraphicsScene>

QSelectionLayer::QSelectionLayer(QGraphicsScene* scene)
{
    setFlag(ItemHasNoContents);
    setZValue(overlayZ);
    scene->addItem(this);
}
