#pragma once

#include "view/QBaseHomeGraphicsItem.h"
#include "view/WallCornerSource.h"

class HomeWall;
class QGraphicsItemGroup;
class QGraphicsLineItem;
class WallAttachment;

// Draws a wall as its two faces and open ends, closing corners against the joined
// walls; a load-bearing wall is filled. Its doors and windows are child items.
// Geometry is in the wall frame: origin at position1, x towards position2.
//
// How a change reaches the corners of the walls around a wall: the wall emits changed
// when it changes, its joint records included (a neighbour joined to it, deactivated,
// activated again or destroyed; linkTo also tells the walls of the corners it makes).
// Its item redraws it and, when what the corners of its joined walls take from it
// changed (WallCornerSource: thickness, offset, direction, run, joints), has its scene
// redraw every wall joined to it (HomeWall::wallsJoined). No other route redraws the
// corners of another wall.
class QWallGraphicsItem : public QBaseHomeGraphicsItem
{
public:
    QWallGraphicsItem(QGraphicsScene* scene, HomeWall* wall);
    ~QWallGraphicsItem() override;

    // Redraws the wall; when what the corners of the walls joined to it take from it
    // changed, its scene redraws them too.
    void updateGeometry();
    // Redraws this wall alone, against its joined walls as they stand now.
    void drawWall();
    void createAttachmentItem(WallAttachment* attachment);
    // Thinner than a pixel, the wall is its outline; its faces, ends and body are left out.
    bool drawsAsBox(qreal pixelsPerUnit) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QGraphicsLineItem* faceA() const { return m_faceA; }
    QGraphicsLineItem* faceB() const { return m_faceB; }
    QGraphicsLineItem* cap0() const { return m_cap0; }
    QGraphicsLineItem* cap1() const { return m_cap1; }
    QGraphicsRectItem* body() const { return m_body; }
    QGraphicsItemGroup* group() const { return m_group; }

private:
    // A wall without length has no faces: it shows nothing.
    void drawNothing();

    HomeWall* m_wall;
    // As the joined walls' corners were last drawn.
    WallCornerSource m_cornerSource;
    QGraphicsLineItem* m_faceA;
    QGraphicsLineItem* m_faceB;
    QGraphicsLineItem* m_cap0;
    QGraphicsLineItem* m_cap1;
    QGraphicsRectItem* m_body;
    QGraphicsItemGroup* m_group;
};
