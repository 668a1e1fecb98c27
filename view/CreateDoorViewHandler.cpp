/*
 * Door tool on the wall-opening tool: it makes HomeDoor previews and lets Space and Alt change the
 * preview door.
 */
#include "view/CreateDoorViewHandler.h"

#include "model/HomeDoor.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"

#include <QKeyEvent>

HomeDoor* CreateDoorViewHandler::previewDoor() const
{
    // The cast holds because this tool's previews all come from createAttachment, which makes a
    // HomeDoor.
    return static_cast<HomeDoor*>(preview());
}

WallAttachment* CreateDoorViewHandler::createAttachment()
{
    auto* door = new HomeDoor();
    // Copying the preview's opening type keeps the side chosen with Space for each door placed
    // after a click.
    if (HomeDoor* current = previewDoor())
        door->setOpenType(current->openType());
    return door;
}

bool CreateDoorViewHandler::keyPressEvent(QKeyEvent* event, IView2D*)
{
    HomeDoor* door = previewDoor();
    switch (event->key()) {
    case Qt::Key_Space:
        if (door)
            door->nextOpenType();
        // Space is consumed even with no preview, so no other handler receives it.
        return true;
    case Qt::Key_Alt:
        // Alt stays free for the other tools.
        if (door)
            door->cycleDoorType();
        return false;
    default:
        return false;
    }
}

void CreateDoorViewHandler::activate()
{
    if (IView2D* view = IViewService2D::instance()->view())
        view->showTip(QStringLiteral("按空格键切换开门类型，按 Alt 键切换门类型"));
}
