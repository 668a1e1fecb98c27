#pragma once

#include "model/Vec2.h"
#include "view/IView2D.h"

#include <QGraphicsView>

#include <functional>

class IViewService2D;
class QOpTip;
class ViewportHandler;

// The plan view. It zooms on request and pans with the middle button itself; every
// other mouse, wheel and key event goes to the view service and its tools. The scene
// and its items receive none of them.
class Home2DView : public QGraphicsView, public IView2D
{
    Q_OBJECT

public:
    explicit Home2DView(QWidget* parent = nullptr);
    ~Home2DView() override;

    Vec2 mapToScene(int x, int y) override;
    QHomeScene2D* scene() override { return m_scene; }
    QGraphicsView* widget() override { return this; }
    void showTip(const QString& text) override;
    void zoomIn() override;
    void zoomOut() override;
    void setZoomPercent(int percent) override;
    float zoom() override { return m_scale.x; }
    Vec2 mapFromScene(Vec2 scenePoint) override;

    // Scrolls the point, in metres, to the middle of the view, as near as the scene's
    // extent lets it; the zoom stays.
    void centreOn(Vec2 metres);

    QOpTip* tip() const { return m_tip; }
    bool isPanning() const { return m_panning; }

    // Told the new zoom after every zoom change.
    std::function<void(float)> zoomChanged;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool acceptsInput() const;
    void applyScale();
    void setScale(float zoom);
    void placeTip(const QPoint& cursor);

    IViewService2D* m_service;
    QHomeScene2D* m_scene;
    QOpTip* m_tip;
    Vec2 m_scale{1.0f, 1.0f};
    ViewportHandler* m_viewportHandler;
    bool m_panning = false;
    QPoint m_pressPos;
    QPoint m_scrollAtPress;
};
