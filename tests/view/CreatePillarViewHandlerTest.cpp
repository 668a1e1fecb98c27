/*
 * Tests the pillar tool. Arming it makes one transient 0.4 by 0.4 m preview that counts as an
 * entity of the document, and leaving the tool removes it. A press places the preview at the press
 * point, and a new preview follows later moves.
 */
#include "view/PlacementFixture.h"

#include "model/HomePillar.h"
#include "view/CreatePillarViewHandler.h"

namespace {

class CreatePillarViewHandlerTest : public PlacementFixture
{
protected:
    CreatePillarViewHandler pillarTool;
};

TEST_F(CreatePillarViewHandlerTest, EachActivationMakesOnePreviewAndLeavingDestroysIt)
{
    arm(&pillarTool);
    HomePillar* first = pillarTool.preview();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isTransient());
    EXPECT_EQ(first->size(), Vec2(0.4f, 0.4f));
    EXPECT_EQ(document()->entities().size(), 1u);
    viewService()->clearHandlers();
    EXPECT_TRUE(document()->entities().empty());
    arm(&pillarTool);
    EXPECT_EQ(document()->entities().size(), 1u);
}

TEST_F(CreatePillarViewHandlerTest, APressPlacesAtThePressPointBeforeAnyMove)
{
    arm(&pillarTool);
    HomePillar* placed = pillarTool.preview();
    press({1.5f, -2});
    EXPECT_EQ(placed->position(), pointAt({1.5f, -2}));
    EXPECT_FALSE(placed->isTransient());
    // After the click the next preview follows the cursor while the placed pillar stays put.
    moveTo({3, 3});
    EXPECT_EQ(pillarTool.preview()->position(), pointAt({3, 3}));
    EXPECT_EQ(placed->position(), pointAt({1.5f, -2}));
}

} // namespace
