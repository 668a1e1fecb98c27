/*
 * Puts a rotate button and a properties button beside the one selected entity and turns that
 * entity while the rotate button is dragged. The constructor subscribes to the editor's selection
 * and transform-state signals. A selection of exactly one entity is stored and its changed signal
 * is watched so the buttons follow it. activate builds the buttons in the current view's scene,
 * and they are shown there once an entity is selected. A press on the rotate button records the
 * start angle and pixel and begins the gesture; later moves set the rotation, and a release or
 * deactivate finishes it.
 */
#include "view/RotateObjectHandler.h"

#include "model/AngleMath.h"
#include "model/AppFiles.h"
#include "model/AppLog.h"
#include "model/IPropertyManager.h"
#include "view/IObjectEditor.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"
#include "view/QGraphicsPixmapButton.h"
#include "view/QHomeScene2D.h"
#include "view/ResizeObjectHandler.h"
#include "view/SelectionRecord.h"

#include <QMouseEvent>

namespace {

QPixmap buttonPicture(const char* relativePath)
{
    QPixmap picture;
    // A missing picture leaves an empty button that is never hit.
    if (!picture.loadFromData(readFile(appPath(relativePath))))
        appLog("picture %s not found", relativePath);
    return picture;
}

} // namespace

RotateObjectHandler::RotateObjectHandler()
{
    // With no editor instance no entity is ever stored, so showButtons never shows the buttons.
    if (IObjectEditor* editor = IObjectEditor::instance()) {
        m_editorConnections.connect(editor->selectionChanged, this, &RotateObjectHandler::onSelectionChanged);
        m_editorConnections.connect(editor->transformStateChanged, this,
                                    &RotateObjectHandler::onTransformStateChanged);
    }
}

RotateObjectHandler::~RotateObjectHandler()
{
    // Finishing first closes a rotation still in progress before the signals go.
    m_gesture.finish();
    m_editorConnections.disconnectAll();
    // Once the scene is gone it has already deleted the buttons and these pointers dangle, so they
    // are deleted only while it lives.
    if (m_buttonScene) {
        delete m_rotateButton;
        delete m_propertiesButton;
    }
}

QGraphicsPixmapButton* RotateObjectHandler::rotateButton() const
{
    // The scene guard keeps callers from getting the dangling pointers left after the scene
    // deleted the buttons.
    return m_buttonScene ? m_rotateButton : nullptr;
}

QGraphicsPixmapButton* RotateObjectHandler::propertiesButton() const
{
    return m_buttonScene ? m_propertiesButton : nullptr;
}

void RotateObjectHandler::activate()
{
    IViewService2D* service = IViewService2D::instance();
    IView2D* view = service ? service->view() : nullptr;
    QGraphicsScene* scene = view ? view->scene() : nullptr;
    // Nothing is done with no view or scene, or when the buttons already live in this scene; a
    // different scene gets fresh buttons, shown at once if an entity is already selected.
    if (!scene || scene == m_buttonScene)
        return;
    createButtons(scene);
    if (m_entity)
        showButtons();
}

void RotateObjectHandler::deactivate()
{
    m_gesture.finish();
}

void RotateObjectHandler::createButtons(QGraphicsScene* scene)
{
    // Buttons in an earlier scene that still lives are deleted here; a scene that is gone took its
    // buttons with it.
    if (m_buttonScene) {
        delete m_rotateButton;
        delete m_propertiesButton;
    }
    m_rotateButton = new QGraphicsPixmapButton(buttonPicture("/icon/rotate.png"), nullptr, scene);
    m_propertiesButton = new QGraphicsPixmapButton(buttonPicture("/icon/properties.png"), nullptr, scene);
    for (QGraphicsPixmapButton* button : {m_rotateButton, m_propertiesButton}) {
        button->setTransformationMode(Qt::SmoothTransformation);
        // New buttons start hidden until showButtons decides which apply.
        button->hide();
    }
    m_buttonScene = scene;
}

void RotateObjectHandler::hideButtons()
{
    if (!m_buttonScene)
        return;
    m_rotateButton->hide();
    m_propertiesButton->hide();
}

// The properties button is offered only while the panel does not show itself.
void RotateObjectHandler::showButtons()
{
    if (!m_buttonScene || !m_entity)
        return;
    IPropertyManager* properties = IPropertyManager::find();
    // The rotate button appears only for entities that offer IRotatableEntity.
    m_rotateButton->setVisible(m_rotatable != nullptr);
    m_propertiesButton->setVisible(properties && !properties->isPanelVisible());
    placeButtons(m_entity.get());
}

void RotateObjectHandler::onSelectionChanged(IObjectEditor*, std::vector<SelectionRecord*>* selection)
{
    // The former entity is dropped first, so any selection other than exactly one entity, an empty
    // one included, leaves the buttons hidden.
    m_entityWatch.disconnect();
    m_rotatable = nullptr;
    m_entity.reset();
    hideButtons();
    if (selection->size() != 1)
        return;
    HomeEntityBase* entity = selection->front()->entity();
    m_entity.reset(entity);
    // Each later change of the entity re-places the buttons; the watch is cut at the next
    // selection change.
    m_entityWatch.connectSafe(entity->changed, this, &RotateObjectHandler::placeButtons);
    m_rotatable = entityInterface<IRotatableEntity>(entity);
    showButtons();
}

void RotateObjectHandler::onTransformStateChanged(bool running)
{
    if (!m_buttonScene)
        return;
    // While any transform runs the buttons are dimmed, not hidden, and they return to full opacity
    // when it ends.
    m_rotateButton->setOpacity(running ? 0.2 : 1.0);
    m_propertiesButton->setOpacity(running ? 0.2 : 1.0);
}

// 36 scene units above the top-left corner of the outline, the second button 30 units
// further along the axis; both turn with the outline about their own top-left corners.
void RotateObjectHandler::placeButtons(HomeEntityBase* entity)
{
    if (!m_buttonScene || !entity)
        return;
    const OrientedBox2D box = entity->outline();
    const float rotation = box.axis.angle();
    const float x = box.localMin.x;
    // Scene positions are world values times 70, so 36 scene units are 36/70 of a world unit; with
    // localMin.y = 1.0, y comes to about 0.486.
    const float y = box.localMin.y - 36.0f / 70;
    const Vec2 rotatePoint = box.origin + box.axis.fromLocal(x, y);
    const Vec2 propertiesPoint = box.origin + box.axis.fromLocal(x + 30.0f / 70, y);
    m_rotateButton->setPos(rotatePoint.x * 70.0, rotatePoint.y * 70.0 + 0.5);
    m_propertiesButton->setPos(propertiesPoint.x * 70.0, propertiesPoint.y * 70.0 + 0.5);
    m_rotateButton->setRotation(rotation);
    m_propertiesButton->setRotation(rotation);
}

bool RotateObjectHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    // Once a rotation runs, every move drives it and no other tool sees the move.
    if (isDragging()) {
        drag(event, view);
        return true;
    }
    // Another tool's drag passes over the buttons undisturbed.
    if (event->buttons() != Qt::NoButton)
        return false;
    const QPoint pixel = event->position().toPoint();
    const Vec2 p = view->mapToScene(pixel.x(), pixel.y());
    const QPointF scenePoint(p.x, p.y);
    if (!ResizeObjectHandler::hitHandle(rotateButton(), scenePoint) &&
        !ResizeObjectHandler::hitHandle(propertiesButton(), scenePoint))
        return false;
    // A hovered button takes the move and hides the hover outline of what lies beneath it.
    if (IObjectEditor* editor = IObjectEditor::instance())
        editor->hideHover();
    return true;
}

bool RotateObjectHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const QPoint pixel = event->position().toPoint();
    const Vec2 p = view->mapToScene(pixel.x(), pixel.y());
    const QPointF scenePoint(p.x, p.y);
    if (m_rotatable && m_entity && ResizeObjectHandler::hitHandle(rotateButton(), scenePoint)) {
        // The start angle and the press pixel are kept for the whole drag, so each move computes
        // the angle afresh from them rather than adding up small steps.
        m_startRotation = m_rotatable->rotation();
        m_pressViewPos = pixel;
        m_gesture.begin(m_entity.get(), nullptr, m_rotatable);
        return true;
    }
    if (ResizeObjectHandler::hitHandle(propertiesButton(), scenePoint)) {
        // The selection view is brought up to date before the panel opens.
        if (IObjectEditor* editor = IObjectEditor::instance())
            editor->updateSelectionView();
        if (IPropertyManager* properties = IPropertyManager::find())
            properties->showPanel();
        return true;
    }
    return false;
}

// The angle follows the cursor around the centre, whatever its distance, from the
// rotation and the pixel of the press.
void RotateObjectHandler::drag(QMouseEvent* event, IView2D* view)
{
    IRotatableEntity* rotatable = m_gesture.rotatable();
    const Vec2 centre = rotatable->rotationCenter();
    Vec2 a = view->mapToWorld(event) - centre;
    // On the centre itself the cursor gives no direction: the entity keeps its angle.
    if (a.length() < 1e-6f)
        return;
    Vec2 b = view->mapToWorld(m_pressViewPos.x(), m_pressViewPos.y()) - centre;
    a.normalize();
    b.normalize();
    // The turn is the cursor's angle about the centre minus the press's angle about it; with a
    // start of 10, the press at angle 0 and the cursor at 90, r is 100.
    float r = normalizeAngle(m_startRotation + a.angle() - b.angle());
    if (event->modifiers() & Qt::ShiftModifier)
        r = float(int((r + 22.5f) / 45.0f)) * 45.0f;
    rotatable->setRotation(r);
}

bool RotateObjectHandler::mouseReleaseEvent(QMouseEvent* event, IView2D*)
{
    // Only a left release during a rotation is taken; all other releases go on to later tools.
    if (event->button() != Qt::LeftButton || !isDragging())
        return false;
    m_gesture.finish();
    return true;
}
