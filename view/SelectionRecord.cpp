/*
 * Keeps a marker rectangle, and when asked the axis arrows, in step with one selected entity's
 * outline. The constructor styles the marker and connects to the entity's changed, activeChanged,
 * visibleChanged and destroyed signals. A change re-places the marker; going inactive, hidden or
 * destroyed asks the editor to drop the entity, which deletes the record. Graphics items are
 * touched only while itemsAlive holds.
 */
#include "view/SelectionRecord.h"

#include "model/HomeEntityBase.h"
#include "view/IObjectEditor.h"
#include "view/PlanColors.h"
#include "view/PlanLayers.h"
#include "view/QGraphicsArrow.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>

SelectionRecord::SelectionRecord(IObjectEditor* editor, HomeEntityBase* entity, QGraphicsScene* scene)
    : m_editor(editor)
    , m_entity(entity)
    , m_marker(new QGraphicsRectItem(scene ? editor->markerLayer(scene) : nullptr))
    , m_scene(scene)
    , m_hadScene(scene != nullptr)
{
    m_marker->setZValue(overlayZ);
    QPen pen(highlightColor, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    m_marker->setPen(pen);
    m_marker->setBrush(Qt::NoBrush);
    m_connections.connectFunction(entity->changed, [this](HomeEntityBase*) { placeMarker(); });
    m_connections.connect(entity->activeChanged, this, &SelectionRecord::onEntityActiveChanged);
    m_connections.connect(entity->visibleChanged, this, &SelectionRecord::onEntityVisibleChanged);
    m_connections.connect(entity->destroyed, this, &SelectionRecord::onEntityDestroyed);
}

SelectionRecord::~SelectionRecord()
{
    // Without a scene the record owns its items; with one, only a scene still alive leaves them to
    // be deleted here.
    if (itemsAlive()) {
        delete m_marker;
        delete m_axes;
    }
}

void SelectionRecord::makeAxes()
{
    if (m_axes)
        return;
    m_axes = new QGraphicsArrow(nullptr, m_scene);
    m_axes->setZValue(11000);
    m_axes->setColor(QColor(255, 0, 0));
    // The green arrow is a child of the red one, so it moves and is deleted with it; it points 70
    // scene units up, along negative y.
    auto* up = new QGraphicsArrow(m_axes, nullptr);
    up->setColor(QColor(0, 255, 0));
    up->setVector(Vec2(0.0f, -70.0f));
}

void SelectionRecord::placeMarker()
{
    if (!itemsAlive())
        return;
    const OrientedBox2D box = m_entity->outline();
    const Vec2 lo = box.localMin;
    const Vec2 hi = box.localMax;
    // The rectangle is built in the outline's local frame, then positioned at the origin and
    // rotated by the axis, so it turns with the entity; localMin (0,0) and localMax (1,0.5) give
    // the rect (0, -0.5, 71, 36).
    m_marker->setPos(box.origin.toScenePoint());
    m_marker->setRect(lo.x * 70.0, lo.y * 70.0 - 0.5, (hi.x - lo.x) * 70.0 + 1.0, (hi.y - lo.y) * 70.0 + 1.0);
    m_marker->setRotation(box.axis.angle());
    if (m_axes) {
        m_axes->setPos(box.origin.toScenePoint());
        // The red arrow follows the entity's axis, scaled to scene units.
        m_axes->setVector(box.axis * 70.0f);
    }
}

void SelectionRecord::onEntityActiveChanged(bool active)
{
    // Only losing the active state matters; becoming active again does nothing.
    if (!active)
        leaveSelection();
}

void SelectionRecord::onEntityVisibleChanged(bool visible)
{
    if (!visible)
        leaveSelection();
}

void SelectionRecord::onEntityDestroyed(EntityBase*)
{
    leaveSelection();
}

// Deletes this record: nothing of it may be touched afterwards.
void SelectionRecord::leaveSelection()
{
    m_editor->dropEntity(m_entity);
}
