#pragma once

#include "view/QBaseHomeGraphicsItem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

// A part of an entity's drawing that is left out while its owner draws the entity as
// its box, because at the painter's scale the part would be smaller than a pixel.
template <typename Item>
class QPlanDetailItem : public Item
{
public:
    QPlanDetailItem(QGraphicsItem* parent, const QBaseHomeGraphicsItem* owner)
        : Item(parent)
        , m_owner(owner)
    {
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        if (!m_owner->drawsAsBox(option->levelOfDetailFromTransform(painter->worldTransform())))
            Item::paint(painter, option, widget);
    }

private:
    const QBaseHomeGraphicsItem* m_owner;
};
