#pragma once

#include <QGraphicsRectItem>

class QGraphicsScene;
class QGraphicsSimpleTextItem;

// The operation tip: a small yellow box with a line of text, created hidden.
class QOpTip : public QGraphicsRectItem
{
public:
    // A tip without a parent item joins the given scene.
    QOpTip(QGraphicsItem* parent, QGraphicsScene* scene);

    // The box is sized to the text with a margin of 3 on every side.
    void setText(const QString& text);
    QString text() const;

private:
    QGraphicsSimpleTextItem* m_text;
};
