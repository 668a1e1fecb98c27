/*
 * Shows eight square handles around the outline of a single selected resizable entity and resizes
 * that entity when one handle is dragged. The editor's selection signal picks the entity and its
 * resizable interface, and the entity's changed signal keeps the handles on its outline. activate
 * creates the handles in the current view's scene. A press on a visible handle records the press
 * pixel and the starting outline and begins the gesture; each move recomputes size and origin from
 * those, and the release finishes it. Without a drag, moving over a handle sets a cursor that
 * matches its direction.
 */
#include "view/ResizeObjectHandler.h"

#include "view/IObjectEditor.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"
#include "view/PlanColors.h"
#include "view/PlanLayers.h"
#include "view/QHomeScene2D.h"
#include "view/SelectionRecord.h"

#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPen>

#include <cmath>

namespace {

// Where a handle sits on the outline: -1 on the low edge of the local axis, +1 on the
// high edge, 0 in the middle. y grows downwards on screen when the axis points right.
struct HandleSide
{
    int x;
    int y;
};

// The indices run round the outline from the middle of the high-y edge, so handles i and i + 4 are
// opposite each other.
constexpr HandleSide handleSides[ResizeObjectHandler::handleCount] = {
    {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
};

constexpr double handleSize = 12.0;

// The square lies outside the outline and touches it at its point.
double squareOffset(int side)
{
    // A 12-unit square starts at the point on a high side, ends at it on a low side, and is
    // centred on it in the middle.
    return side > 0 ? 0.0 : side < 0 ? -handleSize : -handleSize / 2;
}

float sidePoint(int side, float low, float high)
{
    return side < 0 ? low : side > 0 ? high : (low + high) / 2;
}

// The share of the box on each side of the origin; the middle for a box without extent.
void originFractions(float low, float high, float& lowFraction, float& highFraction)
{
    const float extent = high - low;
    if (extent == 0.0f) {
        lowFraction = highFraction = 0.5f;
        return;
    }
    // For low -1 and high 3 the fractions are 0.25 and 0.75.
    lowFraction = std::fabs(low) / extent;
    highFraction = std::fabs(high) / extent;
}

// How far the origin moves along one local axis when a handle on that side moves by delta.
float originShift(HandleSide side, int sideOnAxis, float delta, float lowFraction, float highFraction)
{
    // A corner handle moves the origin by half the step on each axis, whatever the fractions are.
    if (side.x != 0 && side.y != 0)
        return delta / 2;
    // With low -1 and high 3, dragging the +x edge by 0.4 shifts the origin by 0.1. A handle in
    // the middle of an edge gives no shift along that edge.
    return sideOnAxis > 0 ? delta * lowFraction : sideOnAxis < 0 ? delta * highFraction : 0.0f;
}

// A handle is offered only when its drag can change a size the entity can take. Doors
// and windows change only their width: the side handles alone.
bool offersHandle(IResizableEntity* resizable, HandleSide side)
{
    // With resizeMode 0 only the handles at the middle of the two x sides remain, indices 2 and 6.
    if (resizable->resizeMode() == 0 && side.y != 0)
        return false;
    return (side.x != 0 && resizable->canResizeAlong(ResizeAxis::Width)) ||
           (side.y != 0 && resizable->canResizeAlong(ResizeAxis::Depth));
}

Qt::CursorShape cursorOfGroup(int group)
{
    static const Qt::CursorShape shapes[4] = {Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,
                                              Qt::SizeBDiagCursor};
    // Only group % 4 counts, so opposite handles share one cursor shape.
    return shapes[group % 4];
}

} // namespace

ResizeObjectHandler::ResizeObjectHandler()
{
    if (IObjectEditor* editor = IObjectEditor::instance()) {
        m_editorConnections.connect(editor->selectionChanged, this, &ResizeObjectHandler::onSelectionChanged);
        m_editorConnections.connect(editor->transformStateChanged, this,
                                    &ResizeObjectHandler::onTransformStateChanged);
    }
}

ResizeObjectHandler::~ResizeObjectHandler()
{
    m_gesture.finish();
    m_editorConnections.disconnectAll();
    // Handles are deleted only while their scene is still recorded.
    if (m_handleScene)
        for (QGraphicsRectItem* item : m_handles)
            delete item;
}

QGraphicsRectItem* ResizeObjectHandler::handle(int index) const
{
    return m_handleScene ? m_handles.at(std::size_t(index)) : nullptr;
}

void ResizeObjectHandler::activate()
{
    IViewService2D* service = IViewService2D::instance();
    IView2D* view = service ? service->view() : nullptr;
    QGraphicsScene* scene = view ? view->scene() : nullptr;
    // Each scene gets its handles once; a new scene replaces the set made for the old one.
    if (!scene || scene == m_handleScene)
        return;
    createHandles(scene);
    if (m_entity) {
        placeHandles(m_entity.get());
        setHandlesVisible(true);
    }
}

void ResizeObjectHandler::deactivate()
{
    m_gesture.finish();
    m_activeHandle = -1;
}

void ResizeObjectHandler::createHandles(QGraphicsScene* scene)
{
    // The old handles are deleted before the array is refilled, so none is left behind in the
    // former scene.
    if (m_handleScene)
        for (QGraphicsRectItem* item : m_handles)
            delete item;
    for (int i = 0; i < handleCount; ++i) {
        auto* item = new QGraphicsRectItem(squareOffset(handleSides[i].x), squareOffset(handleSides[i].y),
                                           handleSize, handleSize);
        scene->addItem(item);
        item->setZValue(overlayZ);
        item->setPen(Qt::NoPen);
        item->setBrush(highlightColor);
        item->hide();
        m_handles[std::size_t(i)] = item;
    }
    m_handleScene = scene;
}

void ResizeObjectHandler::setHandlesVisible(bool visible)
{
    if (!m_handleScene)
        return;
    for (int i = 0; i < handleCount; ++i)
        m_handles[std::size_t(i)]->setVisible(visible && m_resizable && offersHandle(m_resizable, handleSides[i]));
}

void ResizeObjectHandler::onSelectionChanged(IObjectEditor*, std::vector<SelectionRecord*>* selection)
{
    // All state from the previous selection is dropped first, so any selection other than a single
    // resizable entity leaves the handles hidden.
    m_entityWatch.disconnect();
    m_resizable = nullptr;
    m_entity.reset();
    setHandlesVisible(false);
    if (selection->size() != 1)
        return;
    HomeEntityBase* entity = selection->front()->entity();
    m_resizable = entityInterface<IResizableEntity>(entity);
    if (!m_resizable)
        return;
    m_entity.reset(entity);
    // Every change of the entity moves the handles with it, including the changes made during a
    // drag.
    m_entityWatch.connectSafe(entity->changed, this, &ResizeObjectHandler::placeHandles);
    placeHandles(entity);
    setHandlesVisible(true);
}

void ResizeObjectHandler::onTransformStateChanged(bool running)
{
    if (!m_handleScene)
        return;
    for (QGraphicsRectItem* item : m_handles)
        IObjectEditor::setItemOpacity(item, running ? 0.2 : 1.0);
}

void ResizeObjectHandler::placeHandles(HomeEntityBase* entity)
{
    if (!m_handleScene || !entity)
        return;
    const OrientedBox2D box = entity->outline();
    const float rotation = box.axis.angle();
    for (int i = 0; i < handleCount; ++i) {
        const HandleSide side = handleSides[i];
        const Vec2 local(sidePoint(side.x, box.localMin.x, box.localMax.x),
                         sidePoint(side.y, box.localMin.y, box.localMax.y));
        // Local outline points pass through the box's axis and origin into world space and are
        // then mapped into the scene.
        const Vec2 point = box.origin + box.axis.fromLocal(local.x, local.y);
        m_handles[std::size_t(i)]->setPos(point.toScenePoint());
        // Each square turns with the outline, which keeps it outside the edge it sits on.
        m_handles[std::size_t(i)]->setRotation(rotation);
    }
}

bool ResizeObjectHandler::hitHandle(const QGraphicsItem* handle, QPointF scenePoint)
{
    if (!handle || !handle->isVisible())
        return false;
    const Vec2 relative(scenePoint - handle->pos());
    // The scene point is turned back into the handle's unrotated frame, so the offset square can
    // be tested as a plain rect.
    const Vec2 local = Vec2::fromAngle(float(handle->rotation())).toLocal(relative);
    return handle->boundingRect().contains(QPointF(local.x, local.y));
}

int ResizeObjectHandler::handleAt(QPointF scenePoint) const
{
    if (!m_handleScene)
        return -1;
    // Where squares overlap, the first hit in index order wins.
    for (int i = 0; i < handleCount; ++i)
        if (hitHandle(m_handles[std::size_t(i)], scenePoint))
            return i;
    return -1;
}

bool ResizeObjectHandler::hover(QMouseEvent* event, IView2D* view)
{
    // Only a bare mouse move counts as hover; any button or modifier leaves the event to other
    // handlers.
    if (event->modifiers() != Qt::NoModifier || event->buttons() != Qt::NoButton)
        return false;
    const QPoint pixel = event->position().toPoint();
    const Vec2 scenePoint = view->mapToScene(pixel.x(), pixel.y());
    const int i = handleAt(QPointF(scenePoint.x, scenePoint.y));
    if (i < 0)
        return false;
    // The cursor turns with the outline, in steps of 45 degrees.
    const int k = int((360.0 - m_handles[std::size_t(i)]->rotation() + 22.5) / 45.0);
    view->setCursorShape(cursorOfGroup((i + k) % 8));
    if (IObjectEditor* editor = IObjectEditor::instance())
        editor->hideHover();
    return true;
}

bool ResizeObjectHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    if (event->button() != Qt::LeftButton || !m_resizable || !m_entity)
        return false;
    const QPoint pixel = event->position().toPoint();
    const Vec2 scenePoint = view->mapToScene(pixel.x(), pixel.y());
    m_activeHandle = handleAt(QPointF(scenePoint.x, scenePoint.y));
    if (m_activeHandle < 0)
        return false;
    m_pressViewPos = pixel;
    m_startOutline = m_entity->outline();
    m_gesture.begin(m_entity.get(), m_resizable, nullptr);
    return true;
}

// Every step starts again from the outline and the pixel of the press.
void ResizeObjectHandler::drag(QMouseEvent* event, IView2D* view)
{
    // Back at the press pixel, the entity takes what it stored at the press.
    if (event->position().toPoint() == m_pressViewPos) {
        m_gesture.restoreStart();
        return;
    }
    IResizableEntity* resizable = m_gesture.resizable();
    const Vec2 axis = resizable->axis();
    // d is the move in world units since the press, measured from the stored press pixel.
    const Vec2 d = view->mapToWorld(event) - view->mapToWorld(m_pressViewPos.x(), m_pressViewPos.y());
    // An axis the entity cannot be sized along neither moves it nor holds the step back.
    const bool sizesWidth = resizable->canResizeAlong(ResizeAxis::Width);
    const bool sizesDepth = resizable->canResizeAlong(ResizeAxis::Depth);
    // uv expresses the move in the entity's own axes: uv.x along the width and uv.y along the
    // depth.
    Vec2 uv = axis.toLocal(d);
    if (!sizesWidth)
        uv.x = 0.0f;
    if (!sizesDepth)
        uv.y = 0.0f;
    const Vec2 low = m_startOutline.localMin;
    const Vec2 high = m_startOutline.localMax;
    const Vec2 extent = high - low;
    float fx0, fx1, fy0, fy1;
    originFractions(low.x, high.x, fx0, fx1);
    originFractions(low.y, high.y, fy0, fy1);

    const HandleSide side = handleSides[m_activeHandle];
    // The handle's sign turns the step into a size change. On a width of 4, dragging the +x handle
    // by 0.4 gives 4.4, while dragging the -x handle by the same amount gives 3.6.
    const float width = extent.x + float(side.x) * uv.x;
    const float depth = extent.y + float(side.y) * uv.y;
    const Vec2 offset(originShift(side, side.x, uv.x, fx0, fx1), originShift(side, side.y, uv.y, fy0, fy1));
    const Vec2 position = m_startOutline.origin + axis.fromLocal(offset.x, offset.y);
    // A step that would bring a sizable axis to 0.01 or below is skipped, and the entity stays at
    // the last step it accepted.
    if ((width > 0.01f || !sizesWidth) && (depth > 0.01f || !sizesDepth))
        resizable->setPositionAndSize(position, Vec2(width, depth));
}

bool ResizeObjectHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    // With no drag running, a move only updates the hover cursor.
    if (!isDragging())
        return hover(event, view);
    drag(event, view);
    return true;
}

bool ResizeObjectHandler::mouseReleaseEvent(QMouseEvent* event, IView2D*)
{
    // Only a left-button release ends the gesture; any other release is passed on.
    if (!isDragging() || event->button() != Qt::LeftButton)
        return false;
    m_activeHandle = -1;
    m_gesture.finish();
    return true;
}
