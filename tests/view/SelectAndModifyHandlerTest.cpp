#include "view/PlanViewFixture.h"

#include "view/MoveObjectHandler.h"
#include "view/MoveWallViewHandler.h"
#include "view/RectSelectHandler.h"
#include "view/ResizeObjectHandler.h"
#include "view/RotateObjectHandler.h"
#include "view/SelectAndModifyHandler.h"
#include "view/SelectMulObjectHandler.h"

namespace {

using SelectAndModifyHandlerTest = PlanViewFixture;

// The handle tools see a press before the band, the band before the click selection,
// and the move tool only what all of them let through.
TEST_F(SelectAndModifyHandlerTest, OffersEventsToItsSixChildrenInTheirOrder)
{
    SelectAndModifyHandler tool;
    const IView2DEventHandler* expected[] = {tool.moveWallTool(), tool.resizeTool(), tool.rotateTool(),
                                             tool.bandTool(),     tool.clickTool(),  tool.moveTool()};
    for (int index = 0; index < 6; ++index) {
        EXPECT_NE(expected[index], nullptr) << index;
        EXPECT_EQ(tool.child(index), expected[index]) << index;
    }
}

} // namespace
