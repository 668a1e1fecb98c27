/*
 * Draws a room with the fixture's ribbon tools and checks its corners, joints, openings and
 * furniture. It then saves the plan, checks wall faces in a screenshot, clears the document and
 * loads the file back. The plan's text description must come back unchanged.
 */
#include "e2e/DrawRoomFixture.h"

#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeWindow.h"
#include "model/WallLink.h"


#include <algorithm>

namespace {

using DrawRoomTest = DrawRoomFixture;

TEST_F(DrawRoomTest, ARoomDrawnInTheProgramIsSavedAndReadBackWhole)
{
    drawRoom();
    // The fourth click near the first corner closes the outline, so the outline alone has four
    // walls.
    ASSERT_EQ(walls().size(), 4u) << "the outline";
    EXPECT_EQ(wallTool.current(), nullptr) << "closing the room ends the chain";
    drawInnerWall();
    const std::vector<HomeWall*> drawn = walls();
    ASSERT_EQ(drawn.size(), 5u);
    // Walls come back in drawing order: the outline clockwise from the top, then the inner wall.
    HomeWall* top = drawn[0];
    HomeWall* right = drawn[1];
    HomeWall* bottom = drawn[2];
    HomeWall* left = drawn[3];
    HomeWall* inner = drawn[4];
    expectPoint(top->position1(), {0, 0}, "top start");
    // Typing 5000 sets the first side's length in millimetres, so it ends 5 m along at (5, 0).
    expectPoint(top->position2(), {5, 0}, "top end, typed 5000 mm");
    expectPoint(right->position2(), {5, 4}, "right end");
    expectPoint(bottom->position2(), {0, 4}, "bottom end");
    // Exact equality: closing the room snaps the left wall's end onto the top wall's start.
    EXPECT_EQ(left->position2(), top->position1()) << "the room is closed";
    expectPoint(inner->position1(), {3, 0}, "inner start on the top side");
    expectPoint(inner->position2(), {3, 4}, "inner end on the bottom side");
    for (HomeWall* wall : drawn)
        EXPECT_FLOAT_EQ(wall->thickness(), 0.1f);
    // True when one of the wall's links joins the given component of this wall to the given
    // component of the target.
    auto joins = [](HomeWall* wall, int self, HomeWall* target, int targetComponent) {
        return std::any_of(wall->links().begin(), wall->links().end(), [&](const WallLink* link) {
            return link->selfComponent == self && link->target == target && link->targetComponent == targetComponent;
        });
    };
    EXPECT_TRUE(joins(left, HomeWall::FinishEnd, top, HomeWall::StartEnd)) << "the closing corner";
    EXPECT_TRUE(joins(top, HomeWall::FinishEnd, right, HomeWall::StartEnd));
    // The inner wall starts on the top wall's body rather than at an end, so the joint is a T.
    EXPECT_TRUE(joins(inner, HomeWall::StartEnd, top, HomeWall::Body)) << "a T on the top side";
    EXPECT_TRUE(joins(inner, HomeWall::FinishEnd, bottom, HomeWall::Body)) << "a T on the bottom side";

    setOpenings();
    furnish();
    // The door clicked at (1.5, 4) lands on the bottom wall, and the window at (5, 2) on the right
    // wall.
    ASSERT_EQ(bottom->attachments().size(), 1u);
    EXPECT_STREQ(bottom->attachments()[0]->className(), "HomeDoor");
    ASSERT_EQ(right->attachments().size(), 1u);
    EXPECT_STREQ(right->attachments()[0]->className(), "HomeWindow");
    ASSERT_EQ(entitiesOf(TypeHomePillar).size(), 1u);
    ASSERT_EQ(entitiesOf(TypeHomeObject).size(), 1u);
    EXPECT_EQ(static_cast<HomeObject*>(entitiesOf(TypeHomeObject)[0])->symbol(), bed);

    // The description is taken before saving, to compare with the plan read back later.
    const std::string drawnPlan = describePlan(planAt({0, 0}));
    const QString planPath = artifactPath(QStringLiteral("e2e-room.hom"));
    QString error;
    ASSERT_TRUE(HomeDocument::current()->saveToFile(planPath, &error)) << error.toStdString();

    const QImage shot = screenshot("e2e-room.png");
    ASSERT_FALSE(shot.isNull());
    // A vertical run of 13 pixels across the top wall at x = 1 m crosses exactly its two face
    // lines.
    EXPECT_EQ(lightPixelsAcross(shot, {1, 0}, Qt::Vertical, 6), 2) << "the top wall's two faces";
    EXPECT_EQ(lightPixelsAcross(shot, {3, 2}, Qt::Horizontal, 6), 2) << "the inner wall's two faces";
    EXPECT_GE(lightPixelsAcross(shot, {1.5f, 2}, Qt::Horizontal, 40), 2) << "the bed's sides";

    // Clearing first makes sure the walls seen after loading come only from the file.
    HomeDocument::current()->clear();
    ASSERT_TRUE(walls().empty());
    ASSERT_TRUE(HomeDocument::current()->loadFromFile(planPath));
    EXPECT_EQ(describePlan(planAt({0, 0})), drawnPlan) << "the saved plan reads back with the same walls, joints and openings";
}

} // namespace
