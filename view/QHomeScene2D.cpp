#include "view/QHomeScene2D.h"

#include "model/HomeDocument.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWall.h"
#include "view/PlanColors.h"
#include "view/QHomeObjectGraphicsItem.h"
#include "view/QHomeTextGraphicsItem.h"
#include "view/QPillarGraphicsItem.h"
#include "view/QWallGraphicsItem.h"

#include <QGraphicsLineItem>
#include <QGraphicsView>
#include <QPen>

#include <algorithm>

#include <vector>

namespace {

// Divided in double, so that whole scene units give the metres a plan was drawn from.
Vec2 metresAt(QPointF scenePoint)
{
    return Vec2(float(scenePoint.x() / 70), float(scenePoint.y() / 70));
}

// At one pixel a unit, a hairline paints the pixels right of and below its line: one
// unit past its bounding rectangle.
QRectF paintedRect(QGraphicsItem* item)
{
    QRectF rect = item->sceneBoundingRect();
    QPen pen(Qt::NoPen);
    if (const auto* shape = dynamic_cast<QAbstractGraphicsShapeItem*>(item))
        pen = shape->pen();
    else if (const auto* line = dynamic_cast<QGraphicsLineItem*>(item))
        pen = line->pen();
    if (pen.style() != Qt::NoPen && pen.isCosmetic())
        rect.adjust(0, 0, 1, 1);
    // A piece of furniture draws its symbol with a hairline of its own.
    if (const auto* object = dynamic_cast<QHomeObjectGraphicsItem*>(item))
        rect |= object->drawingRect();
    return rect;
}

} // namespace

QHomeScene2D::QHomeScene2D(QObject* parent)
    : QGraphicsScene(parent)
{
    addGrid();
    m_connections.connect(HomeDocument::documentCreated, this, &QHomeScene2D::onDocumentCreated);
    // A view made after the document (tests, or a view rebuilt later) still follows it.
    if (HomeDocument* document = HomeDocument::current())
        onDocumentCreated(document);
    setBackgroundBrush(QBrush(sceneBackgroundColor));
}

// The items go while the wall item index they leave is still there.
QHomeScene2D::~QHomeScene2D()
{
    clear();
}

void QHomeScene2D::onDocumentCreated(HomeDocument* document)
{
    m_connections.connect(document->entityAdded, this, &QHomeScene2D::onEntityAdded);
    m_connections.connect(document->clearing, this, &QHomeScene2D::onDocumentClearing);
}

// Qt finds a top-level item it removes by a search of its list of them and closes the
// gap behind it, so items leaving one by one with their entities would cost the square
// of the plan. Its own clear() takes each from the front at once: what the clear must
// not take is set aside for it and put back in its stacking order.
void QHomeScene2D::onDocumentClearing(HomeDocument* document)
{
    const std::unordered_set<const HomeEntityBase*> doomed(document->entities().begin(), document->entities().end());
    std::vector<QGraphicsItem*> kept;
    bool showsDoomed = false;
    bool doomedVisible = false;
    const QList<QGraphicsItem*> all = unsortedItems();
    for (QGraphicsItem* item : all) {
        if (item->parentItem())
            continue;
        const auto* entityItem = dynamic_cast<QBaseHomeGraphicsItem*>(item);
        if (entityItem && doomed.count(entityItem->entity())) {
            showsDoomed = true;
            doomedVisible = doomedVisible || item->isVisible();
        } else {
            kept.push_back(item);
        }
    }
    if (!showsDoomed)
        return;
    // Top-level items stack by z, then in the order they were added.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const QGraphicsItem* a, const QGraphicsItem* b) { return a->zValue() < b->zValue(); });
    clearKeeping(kept, doomedVisible);
}

// Each shown item that leaves would add its rectangle to the dirty region of every view,
// costing more than the clear and leaving a repaint of as many pieces: the views take no
// updates meanwhile, and are repainted whole once when something shown went.
void QHomeScene2D::clearKeeping(const std::vector<QGraphicsItem*>& kept, bool repaint)
{
    const QList<QGraphicsView*> shown = views();
    std::vector<QGraphicsView::ViewportUpdateMode> modes;
    for (QGraphicsView* view : shown) {
        modes.push_back(view->viewportUpdateMode());
        view->setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    }
    for (QGraphicsItem* item : kept)
        removeItem(item);
    clear();
    for (QGraphicsItem* item : kept)
        addItem(item);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        shown[i]->setViewportUpdateMode(modes[std::size_t(i)]);
        if (repaint)
            shown[i]->viewport()->update();
    }
}

// Each item follows its entity by itself and goes when it is destroyed.
void QHomeScene2D::onEntityAdded(HomeDocument*, HomeEntityBase* entity)
{
    switch (entity->typeId()) {
    case TypeHomeWall:
        new QWallGraphicsItem(this, static_cast<HomeWall*>(entity));
        break;
    case TypeHomeObject:
        new QHomeObjectGraphicsItem(nullptr, this, static_cast<HomeObject*>(entity));
        break;
    case TypeHomePillar:
        new QPillarGraphicsItem(this, static_cast<HomePillar*>(entity));
        break;
    case TypeHomeText:
        new QHomeTextGraphicsItem(nullptr, this, static_cast<HomeText*>(entity));
        break;
    default:
        break;
    }
}

// One cell per metre, 50 by 50 from the origin, one pixel wide at every zoom.
void QHomeScene2D::addGrid()
{
    const QPen pen(gridColor, 0);
    const int cells = 50;
    const qreal extent = cells * 70;
    for (int i = 0; i <= cells; ++i) {
        const qreal x = i * 70 + 0.5;
        m_backdrop.insert(addLine(x, 0, x, extent, pen));
    }
    for (int i = 0; i <= cells; ++i) {
        const qreal y = i * 70 + 0.5;
        m_backdrop.insert(addLine(0, y, extent, y, pen));
    }
}

void QHomeScene2D::addBackdropItem(QGraphicsItem* item)
{
    addItem(item);
    m_backdrop.insert(item);
}

QList<QGraphicsItem*> QHomeScene2D::unsortedItems() const
{
    // Qt's scene indexes take an order of -1 for none.
    return items(Qt::SortOrder(-1));
}

void QHomeScene2D::layoutPendingItems()
{
    const QList<QGraphicsItem*> all = unsortedItems();
    for (QGraphicsItem* item : all)
        if (auto* entityItem = dynamic_cast<QBaseHomeGraphicsItem*>(item))
            entityItem->layoutPending();
}

bool QHomeScene2D::isOutsidePlan(QGraphicsItem* item) const
{
    if (auto* entityItem = dynamic_cast<QBaseHomeGraphicsItem*>(item))
        return entityItem->entity()->isTransient();
    return !item->parentItem() && !m_backdrop.count(item);
}

void QHomeScene2D::uniteDrawn(QGraphicsItem* item, QRectF& drawn) const
{
    if (isOutsidePlan(item))
        return;
    if (item->isVisible())
        drawn |= paintedRect(item);
    const QList<QGraphicsItem*> children = item->childItems();
    for (QGraphicsItem* child : children)
        uniteDrawn(child, drawn);
}

BoundingBox2D QHomeScene2D::planBox()
{
    layoutPendingItems();
    BoundingBox2D box;
    if (HomeDocument* document = HomeDocument::current())
        box = document->contentsRect();
    // A union is the same in any order.
    QRectF drawn;
    const QList<QGraphicsItem*> all = unsortedItems();
    for (QGraphicsItem* item : all)
        if (!item->parentItem() && dynamic_cast<QBaseHomeGraphicsItem*>(item))
            uniteDrawn(item, drawn);
    if (!drawn.isNull()) {
        box.extend(metresAt(drawn.topLeft()));
        box.extend(metresAt(drawn.bottomRight()));
    }
    return box;
}

void QHomeScene2D::renderPlan(QPainter* painter, const QRectF& target, const QRectF& source)
{
    layoutPendingItems();
    std::vector<QGraphicsItem*> hidden;
    const QList<QGraphicsItem*> all = unsortedItems();
    for (QGraphicsItem* item : all) {
        if (item->isVisible() && isOutsidePlan(item)) {
            item->hide();
            hidden.push_back(item);
        }
    }
    render(painter, target, source, Qt::IgnoreAspectRatio);
    for (QGraphicsItem* item : hidden)
        item->show();
}

void QHomeScene2D::addWallItem(QWallGraphicsItem* item)
{
    m_wallItems[static_cast<const HomeWall*>(item->entity())] = item;
}

void QHomeScene2D::removeWallItem(QWallGraphicsItem* item)
{
    auto it = m_wallItems.find(static_cast<const HomeWall*>(item->entity()));
    if (it != m_wallItems.end() && it->second == item)
        m_wallItems.erase(it);
}

QWallGraphicsItem* QHomeScene2D::wallItemOf(const HomeWall* wall) const
{
    auto it = m_wallItems.find(wall);
    return it == m_wallItems.end() ? nullptr : it->second;
}

void QHomeScene2D::redrawWallsJoinedTo(HomeWall* wall)
{
    for (const HomeWall* joined : wall->wallsJoined())
        if (QWallGraphicsItem* item = wallItemOf(joined))
            item->drawWall();
}
