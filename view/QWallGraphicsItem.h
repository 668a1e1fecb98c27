#pragma once

#include "view/QBaseHomeGraphicsItem.h"

#include <utility>

class HomeWall;
class QGraphicsItemGroup;
class QGraphicsLineItem;
class WallAttachment;

// Draws a wall as its two faces and open ends, closing corners against the joined
// walls; a load-bearing wall is filled. Its doors and windows are child items.
// Geometry is in the wall frame: origin at position1, x towards position2.
class QWallGraphicsItem : public QBaseHomeGraphicsItem
{
public:
    QWallGraphicsItem(QGraphicsScene* scene, HomeWall* wall);
    ~QWallGraphicsItem() override;

    // Redraws the wall; when its thickness, offset or direction changed since the last
    // drawing, the walls joined at its ends redraw too, as their corners meet its faces.
    void updateGeometry();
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
    void drawWall();
    void redrawJoinedWalls();
    // A wall without length has no faces: it shows nothing.
    void drawNothing();

    HomeWall* m_wall;
    // What the joined walls' corners were last drawn against.
    float m_drawnThickness;
    float m_drawnOffset;
    int m_drawnDirection;
    // The signs of the run from position1 to position2: a wall turned end for end puts
    // its neighbours' faces on its other side.
    std::pair<bool, bool> m_drawnWay;
    QGraphicsLineItem* m_faceA;
    QGraphicsLineItem* m_faceB;
    QGraphicsLineItem* m_cap0;
    QGraphicsLineItem* m_cap1;
    QGraphicsRectItem* m_body;
    QGraphicsItemGroup* m_group;
};
