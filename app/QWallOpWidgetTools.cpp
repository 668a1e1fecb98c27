#include "app/QWallOpWidget.h"

#include "view/ChildViewEventHandler.h"

// Children by index, each offered an event before the next: 0 moveWallTool (a
// MoveWallViewHandler), 1 ResizeObjectHandler, 2 RotateObjectHandler, 3
// RectSelectHandler, 4 SelectMulObjectHandler, 5 MoveObjectHandler.
void QWallOpWidget::createSelectTool()
{
    selectTool = new ChildViewEventHandler(6);
    selectTool->setButton(ui._btnSelObj);
    // The six child tools are set here (5 down to 0) once they are part of the view library.
}
