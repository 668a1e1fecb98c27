#include "view/QHomeObjectGraphicsItem.h"

#include "model/HomeObject.h"
#include "model/PlanSymbol.h"
#include "symbols/DxfSymbol.h"
#include "view/PlanColors.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QMetaObject>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

QHomeObjectGraphicsItem::QHomeObjectGraphicsItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeObject* object)
    : QBaseHomeGraphicsItem(parent, scene, object)
    , m_object(object)
{
    setPen(Qt::NoPen);
    setBrush(QBrush(sceneBackgroundColor));
    m_symbol.assign(object->symbol());
    m_connections.connect(object->activeChanged, this, &QHomeObjectGraphicsItem::onActiveChanged);
    updateGeometry();
    m_connections.connectFunction(object->changed, [this](HomeEntityBase*) { updateGeometry(); });
}

void QHomeObjectGraphicsItem::onActiveChanged(bool active)
{
    if (active)
        updateGeometry();
}

void QHomeObjectGraphicsItem::updateGeometry()
{
    m_refreshPending = false;
    m_symbol.assign(m_object->symbol());
    const PlanSymbol* symbol = m_symbol.getAs<PlanSymbol>();
    Vec2 size = m_object->scale();
    if (symbol)
        size *= symbol->extent() * 0.001f;
    const QPointF half(size.x / 2 * 70, size.y / 2 * 70);
    setRect(QRectF(-half, half));
    setPos(m_object->position().toScenePoint());
    setRotation(m_object->rotation());

    // A symbol that arrives clears the placeholder; one that goes brings it back.
    m_placeholder = !symbol;
    setPen(m_placeholder ? QPen(Qt::red, 0) : QPen(Qt::NoPen));
    if (m_placeholder && !m_cross) {
        // Made at the size of the first placeholder and kept at it.
        m_cross = new QGraphicsLineItem(QLineF(-half, half), this);
        m_cross->setPen(QPen(Qt::red, 0));
    }
    if (m_cross)
        m_cross->setVisible(m_placeholder);
}

void QHomeObjectGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsRectItem::paint(painter, option, widget);
    PlanSymbol* current = m_object->symbol();
    if (isStale())
        requestRefresh();
    // Another kind of plan symbol has a box but no drawing.
    if (const auto* symbol = dynamic_cast<const DxfSymbol*>(current)) {
        painter->save();
        symbol->paint(painter, m_object->scale(), option->levelOfDetailFromTransform(painter->worldTransform()));
        painter->restore();
    }
}

// The drawing's hairlines paint the pixel right of and below each line. A line on a
// pixel's edge may come out a hair before it, in the pixel before, while the box, once in
// metres, may round to just past that edge: the rectangle reaches back further than such
// a hair.
QRectF QHomeObjectGraphicsItem::drawingRect() const
{
    constexpr qreal hair = 1.0 / 64;
    const auto* symbol = dynamic_cast<const DxfSymbol*>(m_object->symbol());
    const BoundingBox2D box = symbol ? symbol->drawnBox() : BoundingBox2D();
    if (box.isEmpty())
        return QRectF();
    const QRectF drawing(QPointF(box.min.x, box.min.y), QPointF(box.max.x, box.max.y));
    const QTransform toScene = symbol->paintTransform(m_object->scale()) * sceneTransform();
    return toScene.mapRect(drawing).adjusted(-hair, -hair, 1, 1);
}

// Symbols change without a signal: the object takes another, or its symbol dies.
bool QHomeObjectGraphicsItem::isStale() const
{
    const PlanSymbol* current = m_object->symbol();
    return current != m_symbol.get() || m_placeholder == (current != nullptr);
}

void QHomeObjectGraphicsItem::layoutPending()
{
    if (m_refreshPending || isStale())
        updateGeometry();
}

// Laying the box out moves it in the scene, which must not happen during the draw pass.
void QHomeObjectGraphicsItem::requestRefresh()
{
    if (m_refreshPending || !scene())
        return;
    m_refreshPending = true;
    std::weak_ptr<char> life = m_life;
    QMetaObject::invokeMethod(
        scene(),
        [this, life] {
            if (!life.expired() && m_refreshPending)
                updateGeometry();
        },
        Qt::QueuedConnection);
}
