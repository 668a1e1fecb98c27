#pragma once

#include "model/SignalSafer.h"
#include "view/QBaseHomeGraphicsItem.h"

class HomePillar;

// Draws a pillar as a filled light rectangle centred on its position; never rotated.
class QPillarGraphicsItem : public QBaseHomeGraphicsItem
{
public:
    QPillarGraphicsItem(QGraphicsScene* scene, HomePillar* pillar);

    void updateGeometry();

    QGraphicsRectItem* body() const { return m_body; }

private:
    QGraphicsRectItem* m_body;
    SignalSafer<void(HomeEntityBase*)> m_changedGuard;
    HomePillar* m_pillar;
};
