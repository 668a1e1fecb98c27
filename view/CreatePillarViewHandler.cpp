/*
 * Places HomePillar entities. A transient pillar in the current document follows the cursor. A
 * left press makes it permanent, starts the next preview at the same spot and pushes a creation
 * command. Any other button goes to the base handler.
 */
#include "view/CreatePillarViewHandler.h"

#include "model/CreateEntityCommand.h"
#include "model/HomeDocument.h"
#include "model/HomePillar.h"
#include "model/ICommandManager.h"
#include "view/IView2D.h"

#include <QMouseEvent>

CreatePillarViewHandler::~CreatePillarViewHandler()
{
    m_preview.destroy();
}

void CreatePillarViewHandler::makePreview(Vec2 position)
{
    auto* pillar = new HomePillar();
    pillar->setTransient(true);
    pillar->setPosition(position);
    HomeDocument::current()->addEntity(pillar);
    m_preview.reset(pillar);
}

void CreatePillarViewHandler::follow(QMouseEvent* event, IView2D* view)
{
    // The plan may have been emptied under the tool.
    if (!m_preview)
        makePreview(Vec2());
    m_preview->setPosition(view->mapToWorld(event));
}

bool CreatePillarViewHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    follow(event, view);
    return true;
}

bool CreatePillarViewHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    if (event->button() != Qt::LeftButton)
        return WithButtonViewHandler::mousePressEvent(event, view);
    // The press point counts even when the mouse has not moved since the tool was armed.
    follow(event, view);
    HomePillar* placed = m_preview.get();
    placed->setTransient(false);
    // The new preview takes the placed pillar's position, so it covers it until the mouse moves.
    makePreview(placed->position());
    ICommandManager::find()->push(new CreateEntityCommand(placed));
    return true;
}

void CreatePillarViewHandler::activate()
{
    // Any existing preview is dropped first, so each activation leaves exactly one, unmoved at the
    // origin.
    m_preview.destroy();
    makePreview(Vec2());
}

void CreatePillarViewHandler::deactivate()
{
    WithButtonViewHandler::deactivate();
    // The preview is destroyed after the base's deactivation, and the destructor destroys any
    // left.
    m_preview.destroy();
}
