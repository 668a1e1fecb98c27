#include "view/QHomeScene2D.h"

#include "view/PlanColors.h"

#include <QGraphicsLineItem>
#include <QPen>

QHomeScene2D::QHomeScene2D(QObject* parent)
    : QGraphicsScene(parent)
{
    addGrid();
    setBackgroundBrush(QBrush(sceneBackgroundColor));
}

// One cell per metre, 50 by 50 from the origin, one pixel wide at every zoom.
void QHomeScene2D::addGrid()
{
    const QPen pen(gridColor, 0);
    const int cells = 50;
    const qreal extent = cells * 70;
    for (int i = 0; i <= cells; ++i) {
        const qreal x = i * 70 + 0.5;
        addLine(x, 0, x, extent, pen);
    }
    for (int i = 0; i <= cells; ++i) {
        const qreal y = i * 70 + 0.5;
        addLine(0, y, extent, y, pen);
    }
}
