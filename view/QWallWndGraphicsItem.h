#pragma once

#include "view/QWallAttachmentItem.h"

class HomeWindow;

// A window's symbol: two panes, and for a bay window the side pieces that join the
// displaced panes to the wall's face.
class QWallWndGraphicsItem : public QWallAttachmentItem
{
public:
    QWallWndGraphicsItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeWall* wall, HomeWindow* window);

    void updateShape() override;

    QGraphicsRectItem* pane1() const { return m_pane1; }
    QGraphicsRectItem* pane2() const { return m_pane2; }
    QGraphicsRectItem* side1() const { return m_side1; }
    QGraphicsRectItem* side2() const { return m_side2; }

private:
    HomeWindow* m_window;
    QGraphicsRectItem* m_pane1;
    QGraphicsRectItem* m_pane2;
    QGraphicsRectItem* m_side1;
    QGraphicsRectItem* m_side2;
};
