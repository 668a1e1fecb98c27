#include "view/Home2DView.h"

#include "model/HomeDocument.h"
#include "view/IViewService2D.h"
#include "view/QHomeScene2D.h"
#include "view/QOpTip.h"
#include "view/ViewportHandler.h"

#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QScrollBar>

Home2DView::Home2DView(QWidget* parent)
    : QGraphicsView(parent)
    , m_service(IViewService2D::instance())
{
    m_service->setView(this);
    m_scene = new QHomeScene2D();
    setScene(m_scene);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    auto* origin = new QGraphicsTextItem(QStringLiteral("(0,0)"));
    m_scene->addBackdropItem(origin);
    origin->setPos(0, 0);
    m_tip = new QOpTip(nullptr, m_scene);
    m_tip->setPos(3, 3);

    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Every item sets the pen and brush it draws with; saving the painter around each
    // of the plan's thousands of items costs more than drawing many of them.
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    m_viewportHandler = new ViewportHandler();
    m_service->setHandler(m_viewportHandler, 0);
}

// The program's view lives to the end; this matters for views made and dropped in tests.
Home2DView::~Home2DView()
{
    if (m_service->handler(0) == m_viewportHandler)
        m_service->setHandler(nullptr, 0);
    if (m_service->view() == this)
        m_service->setView(nullptr);
    delete m_viewportHandler;
    setScene(nullptr);
    delete m_scene;
}

Vec2 Home2DView::mapToScene(int x, int y)
{
    return Vec2(QGraphicsView::mapToScene(x, y));
}

Vec2 Home2DView::mapFromScene(Vec2 scenePoint)
{
    return Vec2(QGraphicsView::mapFromScene(qreal(scenePoint.x), qreal(scenePoint.y)));
}

void Home2DView::showTip(const QString& text)
{
    if (text.isEmpty()) {
        m_tip->hide();
        return;
    }
    m_tip->setText(text);
    m_tip->show();
}

void Home2DView::zoomIn()
{
    if (zoom() < 8.0f)
        setScale(m_scale.x + 0.25f);
}

void Home2DView::zoomOut()
{
    if (zoom() > 0.25f)
        setScale(m_scale.x - 0.25f);
}

// Reported like the zoom buttons, so the zoom label never disagrees with the view.
void Home2DView::setZoomPercent(int percent)
{
    Q_ASSERT(percent > 0);
    setScale(float(percent) * 0.01f);
}

void Home2DView::centreOn(Vec2 metres)
{
    // The scene's extent, and so the scroll range, takes in the items just added only
    // when asked for.
    m_scene->sceneRect();
    centerOn(metres.toScenePoint());
}

void Home2DView::setScale(float zoom)
{
    m_scale.splat(zoom);
    applyScale();
    if (zoomChanged)
        zoomChanged(m_scale.x);
}

void Home2DView::applyScale()
{
    const QTransform t = transform();
    setTransform(QTransform(m_scale.x, t.m12(), t.m13(), t.m21(), m_scale.y, t.m23(), t.m31(), t.m32(), t.m33()),
                 false);
}

void Home2DView::mousePressEvent(QMouseEvent* event)
{
    if (!acceptsInput())
        return;
    if (event->button() != Qt::MiddleButton) {
        m_service->mousePressEvent(event);
        return;
    }
    m_panning = true;
    m_pressPos = event->position().toPoint();
    m_scrollAtPress = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    widget()->setCursor(Qt::OpenHandCursor);
}

void Home2DView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!acceptsInput())
        return;
    if (event->button() != Qt::MiddleButton) {
        m_service->mouseReleaseEvent(event);
        return;
    }
    m_panning = false;
    widget()->unsetCursor();
}

void Home2DView::mouseMoveEvent(QMouseEvent* event)
{
    if (!acceptsInput())
        return;
    const QPoint cursor = event->position().toPoint();
    if (m_tip->isVisible())
        placeTip(cursor);
    if (!m_panning) {
        m_service->mouseMoveEvent(event);
        return;
    }
    const QPoint offset = cursor - m_pressPos;
    verticalScrollBar()->setValue(m_scrollAtPress.y() - offset.y());
    horizontalScrollBar()->setValue(m_scrollAtPress.x() - offset.x());
}

// The first document is made on the first tick of the deferred queue; tools need it.
bool Home2DView::acceptsInput() const
{
    return HomeDocument::current() != nullptr;
}

// Above and left of the cursor.
void Home2DView::placeTip(const QPoint& cursor)
{
    const QPointF p = QGraphicsView::mapToScene(cursor);
    m_tip->setPos(p.x() - 0.5, p.y() - m_tip->rect().height() - 6.0 - 0.5);
}

void Home2DView::wheelEvent(QWheelEvent* event)
{
    if (!acceptsInput())
        return;
    if (!m_panning)
        m_service->wheelEvent(event);
}

void Home2DView::keyPressEvent(QKeyEvent* event)
{
    if (!acceptsInput())
        return;
    m_service->keyPressEvent(event);
}

void Home2DView::keyReleaseEvent(QKeyEvent* event)
{
    if (!acceptsInput())
        return;
    m_service->keyReleaseEvent(event);
}
