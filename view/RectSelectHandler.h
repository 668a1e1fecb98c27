#pragma once

#include "model/Vec2.h"
#include "view/IView2DEventHandler.h"

#include <QPoint>
#include <QPointer>

class I2DSceneManager;
class IObjectEditor;
class QGraphicsRectItem;
class QGraphicsScene;

// The rubber band of the select tool: a left press where no entity lies starts a band,
// and its release selects every entity of the type filter that the band touches (Ctrl
// adds to the selection). A release within 5 pixels of the press is a click.
class RectSelectHandler : public IView2DEventHandler
{
public:
    RectSelectHandler();
    RectSelectHandler(const RectSelectHandler&) = delete;
    RectSelectHandler& operator=(const RectSelectHandler&) = delete;

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseReleaseEvent(QMouseEvent* event, IView2D* view) override;
    // Makes the band in the plan view's scene, once per scene.
    void activate() override;
    // A band left behind by a tool switch is dropped without selecting.
    void deactivate() override;

    bool isDragging() const { return m_dragging; }
    // Null before the first activation and once its scene is gone.
    QGraphicsRectItem* band() const;

private:
    IObjectEditor* m_editor;
    I2DSceneManager* m_index;
    Vec2 m_pressScenePos;
    QPoint m_pressViewPos;
    bool m_dragging = false;
    QGraphicsRectItem* m_band = nullptr;
    // The scene owns the band and deletes it when it goes.
    QPointer<QGraphicsScene> m_bandScene;
};
