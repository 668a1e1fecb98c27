/*
 * Tests the door and window placement tools. One transient preview follows the cursor from wall to
 * wall and leaves the scene when it is off every wall, while keys turn a door preview's side and
 * kind. A click places the preview where it stands and a new preview follows, and undoing the wall
 * under a preview hides it. Walls made with drawWall go through the command stack so undo and redo
 * reach them, while addWall walls stay outside it.
 */
#include "view/PlacementFixture.h"

#include "model/CreateWallCommand.h"
#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "view/CreateDoorViewHandler.h"
#include "view/CreateWindowHandler.h"
#include "view/QWallDoorGraphicsItem.h"
#include "view/QOpTip.h"

namespace {

constexpr int H = HomeWall::Horizontal;
constexpr int V = HomeWall::Vertical;

class CreateDoorViewHandlerTest : public PlacementFixture
{
protected:
    // A wall pushed as the wall tool pushes it, so that undo makes it inactive.
    HomeWall* drawWall(Vec2 p1, Vec2 p2, int direction)
    {
        HomeWall* wall = addWall(p1, p2, direction, 0.2f);
        // The command stays on the stack after an undo, and tests count on that: a later push
        // drops the undone wall, as APreviewFreedWithItsWallIsForgotten shows.
        commands()->push(new CreateWallCommand(wall));
        return wall;
    }
    // Distance along the wall's centre line to the point's foot; for the wall (0,0)-(4,0) and the
    // point (1,0) it is 1.
    float footOn(HomeWall* wall, Vec2 point) const { return wall->centerLine().projectedLength(pointAt(point)); }

    CreateDoorViewHandler doorTool;
    CreateWindowHandler windowTool;
};

TEST_F(CreateDoorViewHandlerTest, TheSamePreviewMovesFromWallToWallAndOffThemAll)
{
    HomeWall* first = addWall({0, 0}, {4, 0}, H, 0.2f);
    HomeWall* second = addWall({6, -2}, {6, 2}, V, 0.2f);
    arm(&doorTool);
    // The preview is made lazily, at the first move that meets a wall.
    EXPECT_EQ(doorTool.preview(), nullptr) << "no preview before the cursor meets a wall";

    moveTo({1, 0});
    HomeDoor* door = doorTool.previewDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->wall(), first);
    EXPECT_TRUE(door->isTransient());
    EXPECT_FLOAT_EQ(door->positionAlongWall(), footOn(first, {1, 0}));
    // 0.8 m is the door width that the placement rows below subtract from the wall's length.
    EXPECT_FLOAT_EQ(door->width(), 0.8f);

    moveTo({6, 0.5f});
    EXPECT_EQ(doorTool.previewDoor(), door) << "the same door serves the next wall";
    EXPECT_EQ(door->wall(), second);
    // Moving to the second wall also detaches the door from the first.
    EXPECT_TRUE(first->attachments().empty());
    EXPECT_FLOAT_EQ(door->positionAlongWall(), footOn(second, {6, 0.5f}));
    // A single door item in the scene means the first wall kept no stale drawing.
    EXPECT_EQ(itemsOf<QWallDoorGraphicsItem>().size(), 1u);

    moveTo({3, 3});
    EXPECT_EQ(doorTool.previewDoor(), door);
    EXPECT_EQ(door->wall(), nullptr);
    // Off every wall the same door object survives but leaves the scene index and draws nothing.
    EXPECT_FALSE(I2DSceneManager::find()->contains(door));
    EXPECT_TRUE(itemsOf<QWallDoorGraphicsItem>().empty());
    press({3, 3});
    EXPECT_EQ(doneCount(), 0u) << "a click in no wall places nothing";
}

TEST_F(CreateDoorViewHandlerTest, DoorKeysTurnTheSideAndTheKindOfThePreview)
{
    // Each row sets a kind and a side, sends one key straight to the tool, and checks the return
    // value and both values after it. Space on kind 0 steps the side from 0 to 1 and wraps 3 to 0;
    // on kind 1 it steps by two. Alt turns the kind, 0 to 1 and 3 back to 0, yet returns false.
    struct Row { int kind, side, key, kindAfter, sideAfter; bool taken; };
    const Row rows[] = {
        {0, 0, Qt::Key_Space, 0, 1, true},
        {0, 3, Qt::Key_Space, 0, 0, true},
        {1, 0, Qt::Key_Space, 1, 2, true},  // double doors only change side
        {1, 2, Qt::Key_Space, 1, 0, true},
        {3, 1, Qt::Key_Space, 3, 3, true},
        {0, 0, Qt::Key_Alt, 1, 0, false},   // Alt stays free for the other tools
        {3, 2, Qt::Key_Alt, 0, 2, false},
        {2, 1, Qt::Key_A, 2, 1, false},
    };
    addWall({0, 0}, {4, 0}, H, 0.2f);
    arm(&doorTool);
    moveTo({1, 0});
    HomeDoor* door = doorTool.previewDoor();
    ASSERT_NE(door, nullptr);
    for (const Row& row : rows) {
        door->setDoorType(row.kind);
        door->setOpenType(row.side);
        auto key = keyEvent(QEvent::KeyPress, row.key);
        const bool taken = doorTool.keyPressEvent(key.get(), view.get());
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << ", side " << row.side << ", key " << row.key);
        EXPECT_EQ(taken, row.taken);
        EXPECT_EQ(door->doorType(), row.kindAfter);
        EXPECT_EQ(door->openType(), row.sideAfter);
    }
    // The last row leaves kind 2 and side 1, so Space sent through the view rather than to the
    // tool moves the side to 2.
    keyPress(Qt::Key_Space);
    EXPECT_EQ(door->openType(), 2) << "Space through the view reaches the tool";
}

TEST_F(CreateDoorViewHandlerTest, TheNextDoorOpensToTheSameSideAsASwingDoor)
{
    HomeWall* wall = addWall({0, 0}, {4, 0}, H, 0.2f);
    arm(&doorTool);
    moveTo({1, 0});
    HomeDoor* placed = doorTool.previewDoor();
    // Side and kind are both changed before the click, so the checks below can tell which one is
    // carried over.
    placed->setOpenType(2);
    placed->setDoorType(3);
    press({1, 0});
    HomeDoor* next = doorTool.previewDoor();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, placed);
    EXPECT_EQ(next->openType(), 2);
    // The side is carried to the next preview; the kind goes back to 0.
    EXPECT_EQ(next->doorType(), 0);
    EXPECT_EQ(next->wall(), nullptr) << "it joins a wall at the next move";
    EXPECT_EQ(wall->attachments().size(), 1u);
    moveTo({2.5f, 0});
    EXPECT_EQ(next->wall(), wall);
}

// Near either end of its wall, and in a wall shorter than the opening, the preview stands
// where the click places the opening: from the cursor's foot towards the wall's second
// end, kept inside the wall.
TEST_F(CreateDoorViewHandlerTest, ThePreviewStandsWhereTheClickPlacesTheOpening)
{
    // No position along a wall is below zero, so -1 marks the rows whose expected position is
    // computed from the cursor by footOn.
    constexpr float foot = -1.0f;
    struct Row
    {
        const char* what;
        CreateWallAttachmentHandler* tool;
        Vec2 p1, p2;
        int direction;
        Vec2 cursor;
        float placed; // foot: at the cursor's foot
    };
    // A 0.8 m door with its foot at 3.2 in a 4 m wall just fits, so it stays there. With its foot
    // at 3.5 it would reach 4.3, so it is pulled back to 3.2. A 1.5 m window with its foot at 3.0
    // goes back to 2.5, and an opening longer than its wall starts at 0. The upward wall is
    // measured from (6, 4), so the cursor at y 0.3 lies 3.7 along it and the door stops at 3.2.
    const Row rows[] = {
        {"door near the first end", &doorTool, {0, 0}, {4, 0}, H, {0.05f, 0}, foot},
        {"door reaching the second end", &doorTool, {0, 0}, {4, 0}, H, {3.2f, 0}, foot},
        {"door past the second end", &doorTool, {0, 0}, {4, 0}, H, {3.5f, 0}, 4.0f - 0.8f},
        {"door at the second end", &doorTool, {0, 0}, {4, 0}, H, {3.97f, 0}, 4.0f - 0.8f},
        {"door in a wall drawn upwards", &doorTool, {6, 4}, {6, 0}, V, {6, 0.3f}, 4.0f - 0.8f},
        {"door in a wall shorter than it", &doorTool, {10, 0}, {10.5f, 0}, H, {10.25f, 0}, 0.0f},
        {"window near the first end", &windowTool, {0, 0}, {4, 0}, H, {0.05f, 0}, foot},
        {"window past the second end", &windowTool, {0, 0}, {4, 0}, H, {3.0f, 0}, 4.0f - 1.5f},
        {"window in a wall drawn upwards", &windowTool, {6, 4}, {6, 0}, V, {6, 1.0f}, 4.0f - 1.5f},
        {"window in a wall shorter than it", &windowTool, {10, 0}, {11, 0}, H, {10.9f, 0}, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HomeWall* wall = addWall(row.p1, row.p2, row.direction, 0.2f);
        arm(row.tool);
        moveTo(row.cursor);
        WallAttachment* preview = row.tool->preview();
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->wall(), wall);
        const float expected = row.placed == foot ? footOn(wall, row.cursor) : row.placed;
        EXPECT_FLOAT_EQ(preview->positionAlongWall(), expected) << "the preview";
        const float shown = preview->positionAlongWall();
        press(row.cursor);
        // The click makes a fresh preview, so the old one is now the placed opening.
        ASSERT_NE(row.tool->preview(), preview);
        // Exact equality: placing must not nudge the position that was shown.
        EXPECT_EQ(preview->positionAlongWall(), shown) << "placed where the preview stood";
        // Disarming and emptying the plan keep each row's wall the only one the next row can hit.
        viewService()->clearHandlers();
        document()->clear();
    }
}

// The tool's click places an opening as the wall's setter would leave it; undoing the
// wall's deletion then gives the plan back as it was.
TEST_F(CreateDoorViewHandlerTest, AnOpeningPlacedInALoadBearingWallIsHiddenLikeItsOthers)
{
    struct Row { bool heavy; bool visible; };
    for (const Row row : {Row{true, false}, Row{false, true}}) {
        HomeWall* wall = drawWall({0, 0}, {4, 0}, H);
        wall->setIsHeavy(row.heavy);
        arm(&windowTool);
        moveTo({1, 0});
        WallAttachment* window = windowTool.preview();
        // The preview is visible even over a heavy wall; only placing it applies the wall's rule.
        EXPECT_TRUE(window->isVisible()) << "the preview shows where it goes";
        press({1, 0});
        EXPECT_EQ(window->isVisible(), row.visible) << "heavy " << row.heavy;
        const std::string placed = savedXml();

        // Two undos step back over this row's two pushes, the wall and the placed window, and two
        // redos replay them; the saved plan must then match the one taken right after the click.
        commands()->undo();
        commands()->undo();
        commands()->redo();
        commands()->redo();
        EXPECT_EQ(savedXml(), placed) << "heavy " << row.heavy;
        viewService()->clearHandlers();
        // Clearing the stack keeps the next row's undos from reaching this row's commands.
        commands()->clear();
        document()->clear();
    }
}

TEST_F(CreateDoorViewHandlerTest, OnlyTheDoorToolShowsATip)
{
    arm(&doorTool);
    EXPECT_TRUE(view->tip()->isVisible());
    EXPECT_EQ(view->tip()->text(), QStringLiteral("按空格键切换开门类型，按 Alt 键切换门类型"));
    arm(&windowTool);
    EXPECT_FALSE(view->tip()->isVisible());
}

TEST_F(CreateDoorViewHandlerTest, LeavingTheToolDestroysThePreviewAndPlacesNothing)
{
    HomeWall* wall = addWall({0, 0}, {4, 0}, H, 0.2f);
    arm(&doorTool);
    moveTo({1, 0});
    viewService()->clearHandlers();
    // Clearing the handlers destroys the preview, leaves the wall without attachments and does no
    // command.
    EXPECT_EQ(doorTool.preview(), nullptr);
    EXPECT_TRUE(wall->attachments().empty());
    EXPECT_EQ(doneCount(), 0u);
}

// Draw a wall, hover it with the door tool, undo the wall, click without moving.
TEST_F(CreateDoorViewHandlerTest, APreviewInAnUndoneWallIsInNoWall)
{
    HomeWall* undone = drawWall({0, 0}, {4, 0}, H);
    HomeWall* other = addWall({6, -2}, {6, 2}, V, 0.2f);
    arm(&doorTool);
    moveTo({1, 0});
    HomeDoor* door = doorTool.previewDoor();
    // Undoing the wall's command hides the wall; the preview attached to it is hidden too and
    // counts as being in no wall.
    commands()->undo();
    EXPECT_FALSE(door->isVisible()) << "hidden with its wall";
    EXPECT_FALSE(doorTool.isPreviewInWall());

    // A click there pushes nothing, so the undone wall stays on the redo stack, is not freed, and
    // the same preview is kept.
    press({1, 0});
    EXPECT_EQ(doneCount(), 0u);
    EXPECT_EQ(commands()->redoCommands().size(), 1u) << "nothing pushed, so the wall is not freed";
    EXPECT_EQ(doorTool.previewDoor(), door);

    // Entering another wall moves the preview there and makes it visible again.
    moveTo({6, 0.5f});
    EXPECT_EQ(door->wall(), other);
    EXPECT_TRUE(door->isVisible()) << "a preview entering a wall is visible";
    EXPECT_TRUE(undone->attachments().empty());
    press({6, 0.5f});
    ASSERT_EQ(doneCount(), 1u);
    EXPECT_TRUE(door->isVisible()) << "the placed door can be seen and selected";
    EXPECT_NE(savedXml().find("HomeDoor"), std::string::npos);
}

// The undone wall holding the preview is freed by a later push: the tool forgets the
// preview with it and makes a new one at the next move.
TEST_F(CreateDoorViewHandlerTest, APreviewFreedWithItsWallIsForgotten)
{
    drawWall({0, 0}, {4, 0}, H);
    HomeWall* other = addWall({6, -2}, {6, 2}, V, 0.2f);
    arm(&doorTool);
    moveTo({1, 0});
    commands()->undo();
    // Pushing this new wall drops the redo stack, which frees the undone wall and the preview it
    // held; the tool must no longer hand that preview out.
    drawWall({0, 5}, {4, 5}, H);
    EXPECT_EQ(doorTool.preview(), nullptr);

    moveTo({6, 0.5f});
    ASSERT_NE(doorTool.preview(), nullptr);
    EXPECT_EQ(doorTool.preview()->wall(), other);
    press({6, 0.5f});
    EXPECT_EQ(other->attachments().size(), 1u);
}

} // namespace
