#pragma once

#include "model/OrientedBox2D.h"

#include <QObject>
#include <QGraphicsScene>
#include <QPointer>

class QGraphicsRectItem;
class QOpTip;
class QTimer;

// A red frame that blinks around an entity refusing an operation, with a tip below
// it. It removes its items and deletes itself after 16 blinks of 80 ms, or goes with
// the scene.
class QUnMoveNotice : public QObject
{
    Q_OBJECT

public:
    // The outline is in metres; the notice appears in the plan view's scene.
    QUnMoveNotice(const OrientedBox2D& outline, const QString& text);
    ~QUnMoveNotice() override;

    QGraphicsRectItem* frame() const { return m_frame; }
    QOpTip* tip() const { return m_tip; }
    int ticks() const { return m_ticks; }

public slots:
    void onTimeout();

private:
    void removeItems();

    // The items belong to the scene; they are touched only while it exists.
    QPointer<QGraphicsScene> m_scene;
    QGraphicsRectItem* m_frame = nullptr;
    int m_ticks = 0;
    QOpTip* m_tip = nullptr;
    QTimer* m_timer = nullptr;
};
