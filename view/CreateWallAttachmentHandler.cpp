#include "view/CreateWallAttachmentHandler.h"

#include "model/CreateEntityCommand.h"
#include "model/HomeWall.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/WallAttachment.h"
#include "view/IView2D.h"

#include <QMouseEvent>

CreateWallAttachmentHandler::~CreateWallAttachmentHandler()
{
    m_preview.destroy();
}

HomeWall* CreateWallAttachmentHandler::wallAt(QMouseEvent* event, IView2D* view)
{
    static I2DSceneManager* index = I2DSceneManager::find();
    return static_cast<HomeWall*>(index->entityAt(view->mapToWorld(event), MaskWall));
}

bool CreateWallAttachmentHandler::isPreviewInWall() const
{
    return m_preview && m_preview->wall() && m_preview->wall()->isActive();
}

WallAttachment* CreateWallAttachmentHandler::newPreview()
{
    WallAttachment* preview = createAttachment();
    preview->setTransient(true);
    return preview;
}

bool CreateWallAttachmentHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    HomeWall* wall = wallAt(event, view);
    if (!wall) {
        if (m_preview && m_preview->wall())
            m_preview->detachFromWall();
        return true;
    }
    if (!m_preview)
        m_preview.reset(newPreview());
    if (m_preview->wall() != wall) {
        if (m_preview->wall())
            m_preview->detachFromWall();
        // A preview that sat in a wall while it was undone was hidden with it.
        m_preview->setVisible(true);
        wall->addAttachment(m_preview.get());
    }
    // The opening starts at the cursor's foot and runs towards the wall's second end,
    // kept inside the wall as the click will place it.
    const float foot = wall->centerLine().projectedLength(view->mapToWorld(event));
    m_preview->setPosition(m_preview->positionWithinWall(foot));
    return true;
}

bool CreateWallAttachmentHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    if (event->button() != Qt::LeftButton)
        return WithButtonViewHandler::mousePressEvent(event, view);
    if (!isPreviewInWall())
        return true;
    WallAttachment* placed = m_preview.get();
    placed->setTransient(false);
    placed->keepInWall();
    // A load-bearing wall hides its openings, the one placed in it too; the preview was
    // shown only to aim. Left visible, the wall's own undo steps could not give it back.
    placed->setVisible(!placed->wall()->isHeavy());
    // The next preview is made first: it reads the placed one, which the push could free.
    m_preview.reset(newPreview());
    ICommandManager::find()->push(new CreateEntityCommand(placed));
    return true;
}

void CreateWallAttachmentHandler::deactivate()
{
    m_preview.destroy();
    WithButtonViewHandler::deactivate();
}
