/*
 * Supplies the attachment the window tool places, a new HomeWindow on each call.
 */
#include "view/CreateWindowHandler.h"

#include "model/HomeWindow.h"

WallAttachment* CreateWindowHandler::createAttachment()
{
    return new HomeWindow();
}
