#pragma once

#include <QGraphicsPixmapItem>

#include <functional>

class QGraphicsScene;

// A pixmap that carries an action for its owner to run; it takes the left button only.
class QGraphicsPixmapButton : public QGraphicsPixmapItem
{
public:
    QGraphicsPixmapButton(const QPixmap& pixmap, QGraphicsItem* parent, QGraphicsScene* scene);

    std::function<void()> action;
};
