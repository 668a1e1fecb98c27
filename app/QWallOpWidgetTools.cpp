#include "app/QWallOpWidget.h"

#include "view/ChildViewEventHandler.h"
#include "view/MoveObjectHandler.h"
#include "view/MoveWallViewHandler.h"
#include "view/RectSelectHandler.h"
#include "view/ResizeObjectHandler.h"
#include "view/RotateObjectHandler.h"
#include "view/SelectMulObjectHandler.h"

// The children are offered each event in index order: a press on a selected wall's
// grab zone, a handle or a button wins over the band, and the band (which starts only
// where no entity lies) over the click selection, whose press starts the move.
void QWallOpWidget::createSelectTool()
{
    selectTool = new ChildViewEventHandler(6);
    selectTool->setButton(ui._btnSelObj);
    moveWallTool = new MoveWallViewHandler();
    selectTool->setChild(new MoveObjectHandler(), 5);
    selectTool->setChild(new SelectMulObjectHandler(), 4);
    selectTool->setChild(new RectSelectHandler(), 3);
    selectTool->setChild(new RotateObjectHandler(), 2);
    selectTool->setChild(new ResizeObjectHandler(), 1);
    selectTool->setChild(moveWallTool, 0);
}
