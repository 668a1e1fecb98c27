/*
 * Declares the door symbol item built on the shared opening item. updateShape is overridden to run
 * layoutDoor again on each attachment change, and layoutDoor picks one private layout helper by
 * door type. The four accessors return the leaves and arcs that those helpers size.
 */
#pragma once

#include "view/QWallAttachmentItem.h"

class HomeDoor;
class QGraphicsEllipseItem;

// A door's symbol: leaves and swing arcs, or sliding panels, by its kind and side.
class QWallDoorGraphicsItem : public QWallAttachmentItem
{
public:
    QWallDoorGraphicsItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeWall* wall, HomeDoor* door);

    void updateShape() override;
    void layoutDoor();

    QGraphicsRectItem* leaf1() const { return m_leaf1; }
    QGraphicsEllipseItem* arc1() const { return m_arc1; }
    QGraphicsRectItem* leaf2() const { return m_leaf2; }
    QGraphicsEllipseItem* arc2() const { return m_arc2; }

private:
    // Sets the visibility of all four parts at once, so each layout hides the parts it does not
    // use.
    void showParts(bool leaf1, bool arc1, bool leaf2, bool arc2);
    void layoutSwing(float w, int openType);
    void layoutDoubleSwing(float w, int openType);
    void layoutDoubleSliding(float w);
    void layoutSingleSliding(float w, float t, int openType);

    HomeDoor* m_door;
    QGraphicsRectItem* m_leaf1;
    QGraphicsEllipseItem* m_arc1;
    QGraphicsRectItem* m_leaf2;
    QGraphicsEllipseItem* m_arc2;
};
