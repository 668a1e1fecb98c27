#pragma once

#include <QGraphicsObject>

// The parent of the selection markers of one scene, stacked with the overlays and drawing
// nothing itself. Qt searches a scene's whole list of top-level items for one it removes,
// but finds a child at once when it is the first of its parent's: markers made and
// deleted in selection order cost the same whatever the size of the plan.
class QSelectionLayer : public QGraphicsObject
{
    Q_OBJECT

public:
    // Added to the scene at the overlays' z.
    explicit QSelectionLayer(QGraphicsScene* scene);

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};
