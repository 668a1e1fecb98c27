/*
 * Calls staticDefinition on each of the eight model classes in turn, the document first and the
 * wall before its doors, windows and links; the return values are not used.
 */
#include "model/ModelClasses.h"

#include "model/HomeDocument.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "model/WallLink.h"

void registerModelClasses()
{
    HomeDocument::staticDefinition();
    HomeWall::staticDefinition();
    HomeDoor::staticDefinition();
    HomeWindow::staticDefinition();
    WallLink::staticDefinition();
    HomeObject::staticDefinition();
    HomePillar::staticDefinition();
    HomeText::staticDefinition();
}
