/*
 * Places copies of the symbol manager's current symbol. makePreview adds a transient HomeObject to
 * the current document, and follow moves it under the cursor and snaps it against walls. A left
 * press makes the preview permanent, starts the next preview at the same rotation and position,
 * and pushes a creation command. The preview is rebuilt when lost, takes a new symbol when the
 * current one changes, and is destroyed on deactivation and destruction.
 */
#include "view/CreateObjectViewHandler.h"

#include "model/AngleMath.h"
#include "model/CreateEntityCommand.h"
#include "model/HomeDocument.h"
#include "model/HomeObject.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "symbols/ISymbolManager.h"
#include "view/IView2D.h"

#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

ISymbolManager* symbolManager()
{
    // Looked up on the first call only; every later call returns the same cached pointer.
    static ISymbolManager* manager = findService<ISymbolManager>("ISymbolManager");
    return manager;
}

} // namespace

CreateObjectViewHandler::CreateObjectViewHandler()
{
    m_symbolConnection.connectSafe(symbolManager()->currentSymbolChanged, this,
                                   &CreateObjectViewHandler::onCurrentSymbolChanged);
}

CreateObjectViewHandler::~CreateObjectViewHandler()
{
    m_preview.destroy();
}

QString CreateObjectViewHandler::snapTip()
{
    return QStringLiteral("按住 Ctrl 可关闭吸附");
}

void CreateObjectViewHandler::onCurrentSymbolChanged(DxfSymbol* symbol)
{
    if (m_preview)
        m_preview->setSymbol(symbol);
}

void CreateObjectViewHandler::makePreview(float rotation, Vec2 position)
{
    HomeDocument* document = HomeDocument::current();
    auto* object = new HomeObject(symbolManager()->currentSymbol());
    object->setTransient(true);
    object->setRotation(rotation);
    object->setPosition(position);
    // Above every piece of furniture already in the plan.
    object->setZOffset(document->maxZOffset(TypeHomeObject) + 1e-6f);
    document->addEntity(object);
    m_preview.reset(object);
}

void CreateObjectViewHandler::follow(QMouseEvent* event, IView2D* view)
{
    // The plan may have been emptied under the tool.
    if (!m_preview)
        makePreview(0.0f, Vec2());
    const Vec2 p = view->mapToWorld(event);
    m_preview->setPosition(p);
    Vec2 offset;
    // snapToWalls fills offset with the shift that sets the preview's bounding box against a wall.
    // Ctrl only discards the result, so the preview stays at the raw cursor point.
    bool snapped = HomeDocument::current()->snapToWalls(m_preview->outline().boundingBox(), offset);
    if (event->modifiers() & Qt::ControlModifier)
        snapped = false;
    if (snapped)
        m_preview->setPosition(p + offset);
    // An empty tip clears the snap tip as soon as the preview is free again.
    view->showTip(snapped ? snapTip() : QString());
    // Space turns the preview only when the view has the keyboard.
    view->widget()->setFocus();
}

bool CreateObjectViewHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    follow(event, view);
    return true;
}

bool CreateObjectViewHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    if (event->button() == Qt::RightButton)
        return WithButtonViewHandler::mousePressEvent(event, view);
    // A left press with no current symbol, and any other button, is swallowed without placing
    // anything.
    if (event->button() != Qt::LeftButton || !symbolManager()->currentSymbol())
        return true;
    // The press point counts even when the mouse has not moved since the tool was armed.
    follow(event, view);
    HomeObject* placed = m_preview.get();
    placed->setTransient(false);
    // makePreview resets m_preview to a fresh object, so the placed one leaves the tool and the
    // next starts where it landed with its rotation.
    makePreview(placed->rotation(), placed->position());
    ICommandManager::find()->push(new CreateEntityCommand(placed));
    return true;
}

bool CreateObjectViewHandler::keyPressEvent(QKeyEvent* event, IView2D*)
{
    if (event->key() != Qt::Key_Space)
        return false;
    // Each Space adds a quarter turn, then normalizeAngle wraps the sum.
    if (m_preview)
        m_preview->setRotation(normalizeAngle(m_preview->rotation() + 90.0f));
    return true;
}

void CreateObjectViewHandler::activate()
{
    // A second activation without a deactivation keeps the preview and its rotation. After
    // deactivate, a fresh preview starts unrotated at the origin.
    if (!m_preview)
        makePreview(0.0f, Vec2());
}

void CreateObjectViewHandler::deactivate()
{
    m_preview.destroy();
    WithButtonViewHandler::deactivate();
}
