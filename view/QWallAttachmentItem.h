#pragma once

#include "view/QBaseHomeGraphicsItem.h"

class HomeWall;
class WallAttachment;

// Base of the door and window items: a mask in the background colour that opens the
// wall's face lines across the opening, and two jambs just outside it. Placed in the
// wall item's group, so x runs along the wall from position1 and y = 0 is the body's middle.
class QWallAttachmentItem : public QBaseHomeGraphicsItem
{
public:
    QWallAttachmentItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeWall* wall, WallAttachment* attachment);

    // Lays out the opening's own symbol; called on every change of the attachment.
    virtual void updateShape();

    void onAttachmentChanged();
    void onAttachmentRemoved();
    // In a wall thinner than a pixel only the opening (the mask) is drawn.
    bool drawsAsBox(qreal pixelsPerUnit) const override;

    QGraphicsRectItem* mask() const { return m_mask; }
    QGraphicsRectItem* jamb1() const { return m_jamb1; }
    QGraphicsRectItem* jamb2() const { return m_jamb2; }

protected:
    // Thickness of the attachment's wall in scene units (0 without a wall).
    float wallThickness() const;

private:
    WallAttachment* m_attachment;
    QGraphicsRectItem* m_mask;
    QGraphicsRectItem* m_jamb1;
    QGraphicsRectItem* m_jamb2;
};
