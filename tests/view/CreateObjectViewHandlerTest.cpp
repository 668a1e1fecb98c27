/*
 * Tests the furniture placement tool with the built-in single bed as the current symbol. The
 * preview snaps its edge onto a near wall face unless Ctrl is held, and Space turns it by a
 * quarter turn that the next preview keeps. A click without a symbol places nothing, and new
 * previews lie above the furniture already placed.
 */
#include "view/PlacementFixture.h"

#include "model/BoundingBox2D.h"
#include "model/HomeObject.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "symbols/ISymbolManager.h"
#include "view/CreateObjectViewHandler.h"
#include "view/QOpTip.h"

namespace {

class CreateObjectViewHandlerTest : public PlacementFixture
{
protected:
    void SetUp() override
    {
        PlacementFixture::SetUp();
        bed = symbols()->findSymbol(QStringLiteral("/innersymbol/single_bed.dxf"));
        ASSERT_NE(bed, nullptr);
        symbols()->setCurrentSymbol(bed);
    }
    BoundingBox2D previewBox() { return objectTool.preview()->outline().boundingBox(); }
    // Empty while the tip is hidden, so a hidden tip never matches a text.
    QString tip() { return view->tip()->isVisible() ? view->tip()->text() : QString(); }

    DxfSymbol* bed = nullptr;
    CreateObjectViewHandler objectTool;
};

// A horizontal wall whose upper face is y = 0.1: the preview comes down to it from
// a gap above it; the cursor rows are found from the preview's own height.
TEST_F(CreateObjectViewHandlerTest, ThePreviewSnapsFlushToANearWallFaceUnlessCtrlIsHeld)
{
    struct Row { float gap; Qt::KeyboardModifiers modifiers; bool snaps; };
    const Row rows[] = {
        {0.1f, Qt::NoModifier, true},
        {0.25f, Qt::NoModifier, false},  // beyond the 0.2 m reach
        {0.1f, Qt::ControlModifier, false},
    };
    addWall({-5, 0}, {5, 0}, HomeWall::Horizontal, 0.2f);
    arm(&objectTool);
    // Measured once, right after arming, from the preview's bounding box.
    const float halfHeight = (previewBox().max.y - previewBox().min.y) / 2;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "gap " << row.gap << ", modifiers " << row.modifiers);
        // The cursor sits halfHeight plus the gap above the face at y 0.1, so a preview centred on
        // the cursor would have its lower edge one gap above the face.
        const Vec2 cursor(0.5f, 0.1f + halfHeight + row.gap);
        moveTo(cursor, row.modifiers);
        if (row.snaps) {
            // Snapped, the lower edge lies on the face to within 1e-4.
            EXPECT_NEAR(previewBox().min.y, 0.1f, 1e-4f);
            EXPECT_EQ(tip(), CreateObjectViewHandler::snapTip());
        } else {
            // Unsnapped, the preview sits exactly at the cursor.
            EXPECT_EQ(objectTool.preview()->position(), pointAt(cursor));
            EXPECT_EQ(tip(), QString());
        }
    }
}

TEST_F(CreateObjectViewHandlerTest, SpaceTurnsThePreviewAndTheNextPreviewKeepsTheTurn)
{
    arm(&objectTool);
    moveTo({2, 2});
    objectTool.preview()->setRotation(350.0f);
    keyPress(Qt::Key_Space);
    // 350 plus a quarter turn is 440, which wraps to 80.
    EXPECT_FLOAT_EQ(objectTool.preview()->rotation(), 80.0f);
    press({2, 2});
    // The preview made after the click starts at the same 80 degrees.
    EXPECT_FLOAT_EQ(objectTool.preview()->rotation(), 80.0f);
    auto other = keyEvent(QEvent::KeyPress, Qt::Key_A);
    EXPECT_FALSE(objectTool.keyPressEvent(other.get(), view.get()));
}

TEST_F(CreateObjectViewHandlerTest, WithoutASymbolAClickPlacesNothingAndThePreviewStays)
{
    symbols()->setCurrentSymbol(nullptr);
    arm(&objectTool);
    moveTo({2, 2});
    HomeObject* preview = objectTool.preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->symbol(), nullptr);
    // With no symbol the click is swallowed: nothing is done and the same preview stays.
    press({2, 2});
    EXPECT_EQ(doneCount(), 0u);
    EXPECT_EQ(objectTool.preview(), preview);

    symbols()->setCurrentSymbol(bed);
    // Picking a symbol updates the existing preview, so the next click can place it.
    EXPECT_EQ(preview->symbol(), bed) << "a symbol picked in the library reaches the preview";
    press({2, 2});
    EXPECT_EQ(doneCount(), 1u);
}

TEST_F(CreateObjectViewHandlerTest, APressPlacesAtThePressPointBeforeAnyMove)
{
    arm(&objectTool);
    // The preview exists as soon as the tool is armed, before any move.
    HomeObject* preview = objectTool.preview();
    press({3, 2});
    EXPECT_EQ(preview->position(), pointAt({3, 2}));
    EXPECT_FALSE(preview->isTransient());
}

TEST_F(CreateObjectViewHandlerTest, ANewPreviewLiesAboveEveryPieceOfFurniture)
{
    auto* high = new HomeObject(bed);
    high->setZOffset(5.0f);
    document()->addEntity(high);
    arm(&objectTool);
    // The new preview's z offset must exceed the highest existing piece, here 5.
    EXPECT_GT(objectTool.preview()->zOffset(), 5.0f);
    HomeObject* placed = objectTool.preview();
    press({2, 2});
    // Each placement raises the next preview above the one just placed.
    EXPECT_GT(objectTool.preview()->zValue(), placed->zValue());
}

TEST_F(CreateObjectViewHandlerTest, OtherButtonsAreTakenAndDoNothing)
{
    arm(&objectTool);
    auto middle = mouseEvent(QEvent::MouseButtonPress, pixelOf({2, 2}), Qt::BackButton);
    // A press of a button the tool does not use is taken, yet it neither does a command nor queues
    // deferred work.
    EXPECT_TRUE(objectTool.mousePressEvent(middle.get(), view.get()));
    EXPECT_EQ(doneCount(), 0u);
    EXPECT_EQ(queue.pending(), 0u);
}

} // namespace
