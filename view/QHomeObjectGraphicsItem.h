#pragma once

#include "model/WeakRef.h"
#include "view/QBaseHomeGraphicsItem.h"

#include <memory>

class HomeObject;
class QGraphicsLineItem;

// Draws a piece of furniture: its symbol over a dark box that hides what lies beneath.
// While the symbol is missing the box is outlined in red with one diagonal.
class QHomeObjectGraphicsItem : public QBaseHomeGraphicsItem
{
public:
    QHomeObjectGraphicsItem(QGraphicsItem* parent, QGraphicsScene* scene, HomeObject* object);

    void updateGeometry();
    void layoutPending() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The scene rectangle of the pixels the symbol's drawing paints when one scene unit
    // is one pixel; null when nothing is drawn.
    QRectF drawingRect() const;

    // Null until the object first lacks its symbol.
    QGraphicsLineItem* cross() const { return m_cross; }
    bool showsPlaceholder() const { return m_placeholder; }

private:
    void onActiveChanged(bool active);
    // The symbol changed (without a signal) since the box was laid out.
    bool isStale() const;
    // The symbol was found to differ while painting; the box is laid out again after the paint.
    void requestRefresh();

    HomeObject* m_object;
    QGraphicsLineItem* m_cross = nullptr;
    WeakRef m_symbol;
    bool m_placeholder = false;
    bool m_refreshPending = false;
    // Tells a queued refresh whether the item still exists.
    std::shared_ptr<char> m_life = std::make_shared<char>();
};
