/*
 * Tests the door, window, object and pillar placement tools against a 4 m wall along x. Each tool
 * shows a transient preview under the mouse, a left click turns it into one undoable creation, and
 * the preview never reaches the saved XML. Each case is a row from tools() holding the tool, a
 * getter for its current preview, and a spot on the wall for openings or off it for the rest. The
 * rows run in turn through the fixture, and the handlers are cleared between them.
 */
#include "view/PlacementFixture.h"

#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "model/WallAttachment.h"
#include "symbols/ISymbolManager.h"
#include "view/CreateDoorViewHandler.h"
#include "view/CreateObjectViewHandler.h"
#include "view/CreatePillarViewHandler.h"
#include "view/CreateWindowHandler.h"

#include <functional>

namespace {

// How many elements of that class the saved plan holds.
std::size_t countOf(const std::string& xml, const std::string& className)
{
    std::size_t count = 0;
    // Counts each occurrence of "<" followed by the class name, searching again from one past each
    // hit; for example, "<HomeDoor/><HomeDoor/>" gives 2.
    for (std::size_t at = xml.find("<" + className); at != std::string::npos; at = xml.find("<" + className, at + 1))
        ++count;
    return count;
}

class PlacementToolsTest : public PlacementFixture
{
protected:
    void SetUp() override
    {
        PlacementFixture::SetUp();
        wall = addWall({0, 0}, {4, 0}, HomeWall::Horizontal, 0.2f);
        // The object tool places the current symbol, so a shipped bed is chosen before any test
        // runs.
        symbols()->setCurrentSymbol(symbols()->findSymbol(QStringLiteral("/innersymbol/single_bed.dxf")));
    }

    struct Tool
    {
        const char* className;
        WithButtonViewHandler* tool;
        std::function<HomeEntityBase*()> preview;
        Vec2 where;
    };
    std::vector<Tool> tools()
    {
        return {
            {"HomeDoor", &doorTool, [this] { return doorTool.preview(); }, {1, 0}},
            {"HomeWindow", &windowTool, [this] { return windowTool.preview(); }, {2, 0}},
            {"HomeObject", &objectTool, [this] { return objectTool.preview(); }, {2, 3}},
            {"HomePillar", &pillarTool, [this] { return pillarTool.preview(); }, {-2, 3}},
        };
    }

    HomeWall* wall = nullptr;
    CreateDoorViewHandler doorTool;
    CreateWindowHandler windowTool;
    CreateObjectViewHandler objectTool;
    CreatePillarViewHandler pillarTool;
};

TEST_F(PlacementToolsTest, AClickPlacesThePreviewAsOneUndoableCreation)
{
    for (const Tool& row : tools()) {
        SCOPED_TRACE(row.className);
        arm(row.tool);
        // Moving first makes the tool build its preview at that spot, so preview() is non-null
        // before the click.
        moveTo(row.where);
        HomeEntityBase* placed = row.preview();
        ASSERT_NE(placed, nullptr);
        const std::size_t before = doneCount();
        press(row.where);
        EXPECT_EQ(doneCount(), before + 1);
        EXPECT_FALSE(placed->isTransient());
        HomeEntityBase* next = row.preview();
        // After the click, the tool starts a new preview rather than reusing the entity it placed.
        ASSERT_NE(next, placed) << "the next preview is a new entity";
        EXPECT_EQ(countOf(savedXml(), row.className), 1u);

        commands()->undo();
        EXPECT_FALSE(placed->isActive());
        // Undo deactivates the placed entity but leaves the tool's current preview as it was.
        EXPECT_EQ(row.preview(), next);
        EXPECT_TRUE(next->isActive()) << "undo hides the placed entity, not the preview";
        EXPECT_EQ(countOf(savedXml(), row.className), 0u);

        commands()->redo();
        EXPECT_TRUE(placed->isActive());
        EXPECT_EQ(countOf(savedXml(), row.className), 1u);
        // Disarming before the next row drops this tool's preview, so the rows do not interfere.
        viewService()->clearHandlers();
    }
}

TEST_F(PlacementToolsTest, PreviewsAreNeverSaved)
{
    for (const Tool& row : tools()) {
        SCOPED_TRACE(row.className);
        arm(row.tool);
        moveTo(row.where);
        ASSERT_NE(row.preview(), nullptr);
        EXPECT_EQ(countOf(savedXml(), row.className), 0u) << "before the first click";
        press(row.where);
        moveTo(row.where);
        EXPECT_EQ(countOf(savedXml(), row.className), 1u) << "after it, only the placed one";
        std::list<HomeEntityBase*> listed;
        // Every entity the document collects is checked against the live preview.
        document()->collectEntities(listed, 0);
        for (HomeEntityBase* entity : listed)
            EXPECT_NE(entity, row.preview());
        viewService()->clearHandlers();
    }
}

TEST_F(PlacementToolsTest, LeavingAToolLeavesThePlanAsItWas)
{
    const std::size_t entities = document()->entities().size();
    for (const Tool& row : tools()) {
        SCOPED_TRACE(row.className);
        arm(row.tool);
        moveTo(row.where);
        viewService()->clearHandlers();
        EXPECT_EQ(row.preview(), nullptr);
        EXPECT_EQ(document()->entities().size(), entities);
        // An empty list means no opening preview stays attached to the wall.
        EXPECT_TRUE(wall->attachments().empty());
    }
    EXPECT_EQ(doneCount(), 0u);
}

// A right click cancels any of them on the next tick, like every button tool.
TEST_F(PlacementToolsTest, ARightClickCancelsTheToolAndPlacesNothing)
{
    for (const Tool& row : tools()) {
        SCOPED_TRACE(row.className);
        arm(row.tool);
        moveTo(row.where);
        press(row.where, Qt::RightButton);
        // The handler is still armed right after the click; the cancel takes effect only on the
        // queue's next tick.
        EXPECT_EQ(viewService()->handler(1), row.tool);
        queue.runTick();
        EXPECT_EQ(viewService()->handler(1), nullptr);
        EXPECT_EQ(row.preview(), nullptr);
    }
    EXPECT_EQ(doneCount(), 0u);
}

} // namespace
