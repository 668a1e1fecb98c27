/*
 * Flashes a frame round an outline in the current plan view's scene with a text tip placed past
 * it, then removes both items and deletes itself. A repeating timer flips the frame's visibility
 * on each tick and counts ticks until it stops. removeItems is shared by the last tick and the
 * destructor, and it nulls the item pointers, so whichever runs second does nothing.
 */
#include "view/QUnMoveNotice.h"

#include "view/IView2D.h"
#include "view/IViewService2D.h"
#include "view/PlanColors.h"
#include "view/QHomeScene2D.h"
#include "view/QOpTip.h"

#include <QGraphicsRectItem>
#include <QPen>
#include <QTimer>

QUnMoveNotice::QUnMoveNotice(const OrientedBox2D& outline, const QString& text)
{
    IView2D* view = IViewService2D::instance()->view();
    m_scene = view ? view->scene() : nullptr;
    // Without a view or a scene no items are made and the notice deletes itself later.
    if (!m_scene) {
        deleteLater();
        return;
    }
    // Goes with the scene when no timer runs to its end, as when the view closes first.
    setParent(m_scene);

    m_frame = new QGraphicsRectItem();
    m_scene->addItem(m_frame);
    m_frame->setZValue(10099);
    QPen pen(alertColor, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    m_frame->setPen(pen);
    m_frame->setPos(outline.origin.toScenePoint());
    const Vec2 lo = outline.localMin;
    const Vec2 hi = outline.localMax;
    // At 70 scene units a metre, with one unit added to each side's length and y shifted up by
    // half a unit: a 1 by 0.5 m outline gives a 71 by 36 rectangle.
    m_frame->setRect(lo.x * 70.0, lo.y * 70.0 - 0.5, (hi.x - lo.x) * 70.0 + 1.0, (hi.y - lo.y) * 70.0 + 1.0);
    // Turned about the outline's origin, where setPos placed the item.
    m_frame->setRotation(outline.axis.angle());

    m_timer = new QTimer(this);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, &QUnMoveNotice::onTimeout);
    m_timer->start();

    m_tip = new QOpTip(nullptr, m_scene);
    m_tip->setText(text);
    m_tip->show();
    const BoundingBox2D box = outline.boundingBox();
    // Placed at the left of the outline's bounding box, 10 scene units past its largest y.
    m_tip->setPos(box.min.x * 70.0, box.max.y * 70.0 + 10.0);
}

QUnMoveNotice::~QUnMoveNotice()
{
    removeItems();
}

void QUnMoveNotice::onTimeout()
{
    // Nothing is left to flash once removeItems has run.
    if (!m_frame)
        return;
    if (!m_scene) {
        removeItems();
        m_timer->stop();
        deleteLater();
        return;
    }
    ++m_ticks;
    m_frame->setVisible(!m_frame->isVisible());
    // Stops once the count passes 15: after 16 ticks of 80 ms, about 1.3 seconds.
    if (m_ticks > 15) {
        m_timer->stop();
        removeItems();
        // The timer whose signal is running belongs to the notice.
        deleteLater();
    }
}

void QUnMoveNotice::removeItems()
{
    // The items are deleted only while the scene is known; otherwise the pointers are simply
    // dropped.
    if (m_scene) {
        delete m_frame;
        delete m_tip;
    }
    m_frame = nullptr;
    m_tip = nullptr;
}
