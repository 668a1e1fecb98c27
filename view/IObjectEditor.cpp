/*
 * Keeps the plan's selection as one SelectionRecord per entity, plus a single hover outline and
 * the commands that delete or re-layer what is selected. Each selection change ends in
 * updateSelectionView, which feeds the property panel, and then in selectionChanged. Transform
 * gestures announce themselves through transformStateChanged, which this editor listens to in
 * order to dim the markers and hide the hover. The hovered entity is watched, so the hover is
 * dropped as soon as that entity becomes inactive or is destroyed.
 */
#include "view/IObjectEditor.h"

#include "model/DeleteEntityCommand.h"
#include "model/EntityZOffsetCommand.h"
#include "model/HomeDocument.h"
#include "model/ICommandManager.h"
#include "model/IPropertyManager.h"
#include "model/MultipleCommand.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"
#include "view/PlanColors.h"
#include "view/QHomeScene2D.h"
#include "view/QSelectionLayer.h"
#include "view/QUnMoveNotice.h"
#include "view/SelectionRecord.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <unordered_set>

IObjectEditor* IObjectEditor::s_instance = nullptr;

IObjectEditor::IObjectEditor()
{
    // The first editor made is the registered one; a later one never replaces it.
    if (!s_instance)
        s_instance = this;
    // The editor listens to its own signal, which EntityTransformGesture emits at begin and end.
    transformStateChanged.connect(this, &IObjectEditor::onTransformStateChanged);
}

IObjectEditor::~IObjectEditor()
{
    clearSelection();
    // Disconnected before the editor goes, so a later signal from the hovered entity cannot reach
    // it.
    m_hoverWatch.disconnectAll();
    if (m_hoverScene)
        delete m_hoverOutline;
    if (s_instance == this)
        s_instance = nullptr;
}

bool IObjectEditor::isSelected(const HomeEntityBase* entity) const
{
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [entity](const SelectionRecord* r) { return r->entity() == entity; });
}

QGraphicsRectItem* IObjectEditor::hoverOutline()
{
    // With no hover scene known, the outline pointer is dropped, so a stale outline is never
    // handed out.
    if (!m_hoverScene)
        m_hoverOutline = nullptr;
    return m_hoverOutline;
}

QGraphicsScene* IObjectEditor::planScene()
{
    IViewService2D* service = IViewService2D::instance();
    IView2D* view = service ? service->view() : nullptr;
    return view ? view->scene() : nullptr;
}

QGraphicsItem* IObjectEditor::markerLayer(QGraphicsScene* scene)
{
    // A layer is made when there is none or when it belongs to another scene; the old layer is not
    // deleted here.
    if (!m_markerLayer || m_markerLayer->scene() != scene)
        m_markerLayer = new QSelectionLayer(scene);
    return m_markerLayer;
}

void IObjectEditor::addToSelection(HomeEntityBase* entity)
{
    auto* record = new SelectionRecord(this, entity, planScene());
    m_selection.push_back(record);
    // Only the first record of a selection makes axes.
    if (m_selection.size() == 1)
        record->makeAxes();
    record->placeMarker();
}

void IObjectEditor::removeFromSelection(HomeEntityBase* entity)
{
    std::vector<SelectionRecord*> leaving;
    // Records of other entities keep their order, and every record of this entity leaves,
    // duplicates included.
    auto kept = std::stable_partition(m_selection.begin(), m_selection.end(),
                                      [entity](const SelectionRecord* r) { return r->entity() != entity; });
    leaving.assign(kept, m_selection.end());
    m_selection.erase(kept, m_selection.end());
    for (SelectionRecord* record : leaving)
        delete record;
}

// The records go in the order they were made, so that each marker is its layer's first child.
void IObjectEditor::clearSelection()
{
    std::vector<SelectionRecord*> leaving;
    // Swapped out first, so the selection is already empty while the records are deleted.
    leaving.swap(m_selection);
    for (SelectionRecord* record : leaving)
        delete record;
}

void IObjectEditor::dropEntity(HomeEntityBase* entity)
{
    removeFromSelection(entity);
    updateSelectionView();
    selectionChanged.emit(this, &m_selection);
}

void IObjectEditor::selectEntity(HomeEntityBase* entity, int additive)
{
    if (!additive)
        clearSelection();
    if (entity) {
        // With additive set, a click on a selected entity removes it; without it the selection was
        // just cleared, so the entity is always added, and a null entity only clears.
        if (isSelected(entity))
            removeFromSelection(entity);
        else
            addToSelection(entity);
    }
    updateSelectionView();
    selectionChanged.emit(this, &m_selection);
}

void IObjectEditor::selectEntities(const std::vector<HomeEntityBase*>& entities, int additive)
{
    if (!additive)
        clearSelection();
    // Looked up in a set, so that selecting the whole plan costs as much as the plan.
    std::unordered_set<const HomeEntityBase*> selected;
    for (const SelectionRecord* record : m_selection)
        selected.insert(record->entity());
    for (HomeEntityBase* entity : entities) {
        // Nulls, repeats in the list and entities already selected are skipped.
        if (entity && selected.insert(entity).second)
            addToSelection(entity);
    }
    updateSelectionView();
    selectionChanged.emit(this, &m_selection);
}

void IObjectEditor::deleteSelection()
{
    ICommandManager* commands = ICommandManager::find();
    if (m_selection.empty() || !commands)
        return;
    std::vector<HomeEntityBase*> doomed;
    for (const SelectionRecord* record : m_selection)
        doomed.push_back(record->entity());
    // The emptied selection is announced before any entity is deactivated.
    clearSelection();
    selectionChanged.emit(this, &m_selection);

    // Pushed first and filled afterwards: the stack never runs a command it is given.
    auto* command = new MultipleCommand();
    commands->push(command);
    for (HomeEntityBase* entity : doomed) {
        command->add(new DeleteEntityCommand(entity));
        // Each entity's delete is recorded before the entity is set inactive.
        entity->setActive(false);
    }
    updateSelectionView();
    hideHover();
}

void IObjectEditor::moveSelectionToTop()
{
    moveSelectionInZ(true);
}

void IObjectEditor::moveSelectionToBottom()
{
    moveSelectionInZ(false);
}

// The extreme is read anew for each entity, so later entities of a layer end beyond
// earlier ones, in selection order.
void IObjectEditor::moveSelectionInZ(bool toTop)
{
    HomeDocument* document = HomeDocument::current();
    ICommandManager* commands = ICommandManager::find();
    if (m_selection.empty() || !document || !commands)
        return;
    auto* command = new MultipleCommand();
    for (const SelectionRecord* record : m_selection) {
        HomeEntityBase* entity = record->entity();
        // Read per entity type: with a top of 3, the first entity gets 3.000001 and the next,
        // reading again, goes beyond it.
        const float z = toTop ? document->maxZOffset(entity->typeId()) : document->minZOffset(entity->typeId());
        // The record is made before setZOffset, so it holds the old offset.
        command->add(new EntityZOffsetCommand(entity));
        entity->setZOffset(toTop ? z + 1e-6f : z - 1e-6f);
    }
    commands->push(command);
}

void IObjectEditor::updateSelectionView()
{
    IPropertyManager* properties = IPropertyManager::find();
    if (!properties)
        return;
    if (m_selection.size() != 1) {
        // With none or several selected, the panel is given no entity.
        properties->showFor(nullptr, Vec2(0.0f, 0.0f));
        return;
    }
    HomeEntityBase* entity = m_selection.front()->entity();
    properties->showFor(entity, panelAnchor(entity));
}

// The top right corner of the entity on the screen, at least 50 pixels below the
// view's top edge, in the coordinates of the view's parent.
Vec2 IObjectEditor::panelAnchor(HomeEntityBase* entity)
{
    IViewService2D* service = IViewService2D::instance();
    IView2D* view = service ? service->view() : nullptr;
    if (!view)
        return Vec2(0.0f, 0.0f);
    const BoundingBox2D box = entity->outline().boundingBox();
    const Vec2 corner = view->mapFromScene(Vec2(box.max.x * 70.0f, box.min.y * 70.0f));
    // A corner at y=30 on screen is held down to y=50.
    const QPoint point(int(corner.x), std::max(50, int(corner.y)));
    return Vec2(view->widget()->mapToParent(point));
}

void IObjectEditor::showHover(HomeEntityBase* entity, QGraphicsScene* scene)
{
    if (!entity || !scene)
        return;
    // A new outline is made when there is none or when the hover moves to another scene.
    if (!hoverOutline() || m_hoverScene != scene) {
        delete hoverOutline();
        m_hoverOutline = new QGraphicsRectItem();
        scene->addItem(m_hoverOutline);
        m_hoverScene = scene;
        m_hoverOutline->hide();
        m_hoverOutline->setZValue(10001);
        QPen pen(alertColor, 1);
        pen.setJoinStyle(Qt::MiterJoin);
        m_hoverOutline->setPen(pen);
    }
    watchHovered(entity);
    const OrientedBox2D box = entity->outline();
    const Vec2 lo = box.localMin;
    const Vec2 hi = box.localMax;
    m_hoverOutline->setPos(box.origin.toScenePoint());
    // The rect lies in the box's local frame, and the x edges are rounded outward to whole scene
    // units.
    m_hoverOutline->setRect(std::floor(lo.x * 70.0) - 0.5, lo.y * 70.0, std::ceil((hi.x - lo.x) * 70.0) + 1.0,
                            std::ceil((hi.y - lo.y) * 70.0));
    // Rotated by the box axis's angle.
    m_hoverOutline->setRotation(box.axis.angle());
    m_hoverOutline->show();
}

// The hover is forgotten when its entity becomes inactive or is destroyed, so that
// hoveredEntity() never answers a deleted or freed entity.
void IObjectEditor::watchHovered(HomeEntityBase* entity)
{
    // Hovering the same entity keeps the existing watch.
    if (entity == m_hovered)
        return;
    m_hoverWatch.disconnectAll();
    m_hovered = entity;
    m_hoverWatch.connectFunction(entity->activeChanged, [this](bool active) {
        if (!active)
            hideHover();
    });
    m_hoverWatch.connectFunction(entity->destroyed, [this](EntityBase*) { hideHover(); });
}

void IObjectEditor::hideHover()
{
    m_hoverWatch.disconnectAll();
    m_hovered = nullptr;
    if (QGraphicsRectItem* outline = hoverOutline())
        outline->hide();
}

void IObjectEditor::showUnsupportedNotice(HomeEntityBase* entity)
{
    if (entity)
        new QUnMoveNotice(entity->outline(), QStringLiteral("对象不支持此操作"));
}

void IObjectEditor::setItemOpacity(QAbstractGraphicsShapeItem* item, double alpha)
{
    QPen pen = item->pen();
    QColor penColor = pen.color();
    // Both the pen and the brush take the same alpha.
    penColor.setAlphaF(float(alpha));
    pen.setColor(penColor);
    item->setPen(pen);
    QBrush brush = item->brush();
    QColor brushColor = brush.color();
    brushColor.setAlphaF(float(alpha));
    brush.setColor(brushColor);
    item->setBrush(brush);
}

void IObjectEditor::onTransformStateChanged(bool running)
{
    for (SelectionRecord* record : m_selection) {
        if (QGraphicsRectItem* marker = record->marker())
            setItemOpacity(marker, running ? 0.2 : 1.0);
    }
    if (running) {
        // The hover is hidden when a transform starts and is not shown again when it ends.
        if (QGraphicsRectItem* outline = hoverOutline())
            outline->hide();
    }
}
