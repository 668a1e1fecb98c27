/*
 * Handles rubber-band selection in the plan view. activate adds one hidden band item to the view's
 * scene and records that scene; band() returns the item only while that scene exists. A press on
 * empty ground starts the drag and may clear the selection. Each move stretches and shows the band
 * between the press and the cursor. The release hides the band and passes every entity it covers
 * to the editor.
 */
#include "view/RectSelectHandler.h"

#include "model/BoundingBox2D.h"
#include "model/HomeEntityBase.h"
#include "model/I2DSceneManager.h"
#include "view/IObjectEditor.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"
#include "view/PlanColors.h"
#include "view/PlanLayers.h"
#include "view/QHomeScene2D.h"

#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPen>

#include <cstdlib>

namespace {

const unsigned anyEntity = 65535;

BoundingBox2D boxOf(Vec2 a, Vec2 b)
{
    BoundingBox2D box;
    box.extend(a);
    box.extend(b);
    return box;
}

} // namespace

RectSelectHandler::RectSelectHandler()
    : m_editor(IObjectEditor::instance())
    , m_index(I2DSceneManager::find())
{
}

QGraphicsRectItem* RectSelectHandler::band() const
{
    // The scene pointer turns null once the scene is destroyed, so a band that scene deleted is
    // never handed out.
    return m_bandScene ? m_band : nullptr;
}

void RectSelectHandler::activate()
{
    IViewService2D* service = IViewService2D::instance();
    IView2D* view = service ? service->view() : nullptr;
    if (!view || (band() && m_bandScene == view->scene()))
        return;
    m_band = new QGraphicsRectItem();
    view->scene()->addItem(m_band);
    m_bandScene = view->scene();
    m_band->setZValue(overlayZ);
    m_band->setPen(QPen(highlightColor, 0));
    QColor fill = highlightColor;
    fill.setAlphaF(0.5f);
    m_band->setBrush(fill);
    m_band->hide();
}

void RectSelectHandler::deactivate()
{
    m_dragging = false;
    if (QGraphicsRectItem* item = band())
        item->hide();
}

bool RectSelectHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // Whatever the type filter, a press on an entity is the click tool's.
    if (m_index->entityAt(view->mapToWorld(event), anyEntity)) {
        m_dragging = false;
        return false;
    }
    const QPoint pixel = event->position().toPoint();
    const Vec2 p = view->mapToScene(pixel.x(), pixel.y());
    if (QGraphicsRectItem* item = band())
        item->setPos(p.x + 0.5, p.y + 0.5);
    m_dragging = true;
    m_pressScenePos = p;
    m_pressViewPos = pixel;
    // Only Ctrl on its own keeps the selection; Ctrl with any other modifier still clears it. The
    // release, by contrast, tests just the Ctrl bit.
    if (event->modifiers() != Qt::ControlModifier)
        m_editor->selectEntity(nullptr, 0);
    return true;
}

bool RectSelectHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    if (!m_dragging)
        return false;
    const QPoint pixel = event->position().toPoint();
    // boxOf orders the corners, so dragging up or to the left still gives a positive size.
    const BoundingBox2D box = boxOf(m_pressScenePos, view->mapToScene(pixel.x(), pixel.y()));
    if (QGraphicsRectItem* item = band()) {
        const Vec2 size = box.size();
        item->setPos(box.min.x + 0.5, box.min.y + 0.5);
        item->setRect(0, 0, size.x, size.y);
        item->show();
    }
    return true;
}

bool RectSelectHandler::mouseReleaseEvent(QMouseEvent* event, IView2D* view)
{
    if (!m_dragging)
        return false;
    const bool additive = event->modifiers() & Qt::ControlModifier;
    m_dragging = false;
    if (QGraphicsRectItem* item = band())
        item->hide();
    const QPoint pixel = event->position().toPoint();
    // Below 5 pixels on both axes the release returns false and selects nothing; a selection
    // cleared at the press stays cleared.
    if (std::abs(pixel.x() - m_pressViewPos.x()) < 5 && std::abs(pixel.y() - m_pressViewPos.y()) < 5)
        return false;
    // The press point is scaled by 1/70 into the same units as mapToWorld, so both corners of the
    // query box are in world units.
    const BoundingBox2D box = boxOf(m_pressScenePos * (1.0f / 70.0f), view->mapToWorld(event));
    std::vector<HomeEntityBase*> caught;
    m_index->entitiesInRect(caught, box, m_editor->typeFilter());
    m_editor->selectEntities(caught, additive ? 2 : 0);
    return true;
}
