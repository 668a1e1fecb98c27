/*
 * Tests the wall properties panel against the fixture's document and undo stack. Each test adds
 * walls, and sometimes a door or a pillar, through the fixture, binds one wall with setEntity, and
 * changes a field by setValue, by typing or by clicking. It then checks the wall's geometry, the
 * panel's widgets and the number of undo steps. Fields are read in millimetres while the model
 * holds metres, so a typed 4500 becomes 4.5.
 */
#include "EditorFixture.h"

#include "app/QPillarProperties.h"
#include "app/QWallProperties.h"
#include "model/HomeDoor.h"
#include "model/HomePillar.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class QWallPropertiesTest : public EditorFixture
{
protected:
    // The editor is shown after the fixture is set up so that isVisible checks can pass, since Qt
    // reports a child of a hidden window as not visible.
    void SetUp() override
    {
        EditorFixture::SetUp();
        editor.show();
    }

    QWallProperties editor;
};

TEST_F(QWallPropertiesTest, ALengthEditMovesTheSecondEndAlongTheWall)
{
    // Typed lengths are in millimetres and are measured from the first end toward the second. For
    // example, in the reversed case the wall runs left from (3,0), so 1000 puts the second end at
    // (2,0). In the upwards case 2000 from (1,5) toward (1,2) gives (1,3).
    const struct
    {
        const char* name;
        Vec2 p1, p2;
        int direction;
        double typed;
        Vec2 expected;
    } cases[] = {
        {"horizontal", Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal, 4500, Vec2(4.5f, 0)},
        {"reversed: the second end left of the first", Vec2(3, 0), Vec2(0, 0), HomeWall::Horizontal, 1000,
         Vec2(2, 0)},
        {"vertical upwards", Vec2(1, 5), Vec2(1, 2), HomeWall::Vertical, 2000, Vec2(1, 3)},
        // Ends that coincide give no direction of their own; an upright wall has its axis.
        {"horizontal with coinciding ends", Vec2(2, 2), Vec2(2, 2), HomeWall::Horizontal, 1500, Vec2(3.5f, 2)},
        {"vertical with coinciding ends", Vec2(2, 2), Vec2(2, 2), HomeWall::Vertical, 500, Vec2(2, 2.5f)},
    };
    // Each case adds a fresh wall to the same document and rebinds the one editor to it.
    for (const auto& c : cases) {
        HomeWall* wall = addWall(c.p1, c.p2, c.direction);
        editor.setEntity(wall);
        editor.ui._spLength->setValue(c.typed);
        // The first end is the anchor and must not move for any case.
        EXPECT_EQ(wall->position1(), c.p1) << c.name;
        EXPECT_NEAR(wall->position2().x, c.expected.x, 1e-6) << c.name;
        EXPECT_NEAR(wall->position2().y, c.expected.y, 1e-6) << c.name;
    }
}

TEST_F(QWallPropertiesTest, AFreeWallWithCoincidingEndsKeepsItsEndsAndRecordsNothing)
{
    // A free wall has neither a direction from its ends nor an axis, so no length can be applied
    // to it.
    HomeWall* wall = addWall(Vec2(2, 2), Vec2(2, 2), HomeWall::FreeAngle);
    editor.setEntity(wall);
    // The field is disabled for a free wall; a value set in code still reaches the slot.
    editor.ui._spLength->setValue(1500);
    EXPECT_EQ(wall->position2(), Vec2(2, 2));
    // Guards against a division by the zero length, which would turn the end into NaN.
    EXPECT_FALSE(std::isnan(wall->position2().x));
    // A refused edit leaves nothing on the undo stack.
    EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(QWallPropertiesTest, TheWallJoinedAtTheSecondEndFollowsAndFollowsBackOnUndo)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    HomeWall* corner = addWall(Vec2(3, 0), Vec2(3, 2), HomeWall::Vertical);
    // Joins the finish end of wall to the start end of corner, so moving wall's second end drags
    // corner along.
    HomeWall::linkTo(wall, HomeWall::FinishEnd, corner, HomeWall::StartEnd);
    editor.setEntity(wall);
    typeInto(editor.ui._spLength, QStringLiteral("4500"));
    EXPECT_EQ(wall->position2(), Vec2(4.5f, 0));
    EXPECT_FLOAT_EQ(corner->position1().x, 4.5f) << "the corner wall follows the edit";
    // Both ends of the upright corner shift by the same 1.5, so it stays upright.
    EXPECT_FLOAT_EQ(corner->position2().x, 4.5f);
    ASSERT_EQ(undoSteps(), 1u);

    // The panel shows something else now; the hook acts on any wall.
    auto* pillar = new HomePillar();
    document()->addEntity(pillar);
    // A second panel bound to the pillar shows that undo does not rely on the wall's panel being
    // open.
    QPillarProperties other;
    other.setEntity(pillar);
    commands()->undo();
    EXPECT_EQ(wall->position2(), Vec2(3, 0));
    EXPECT_FLOAT_EQ(corner->position1().x, 3.0f) << "and follows back on undo";
    EXPECT_FLOAT_EQ(corner->position2().x, 3.0f);
    commands()->redo();
    EXPECT_FLOAT_EQ(corner->position1().x, 4.5f);
}

TEST_F(QWallPropertiesTest, AFreeWallCannotBeGivenALength)
{
    HomeWall* free = addWall(Vec2(0, 0), Vec2(2, 1), HomeWall::FreeAngle);
    editor.setEntity(free);
    EXPECT_EQ(editor.ui._lbDirection->text(), QStringLiteral("自由"));
    // A free wall shows the notice and disables the length field, and an upright wall reverses
    // both.
    EXPECT_TRUE(editor.ui._lbFreeForbit->isVisible());
    EXPECT_FALSE(editor.ui._spLength->isEnabled());

    HomeWall* upright = addWall(Vec2(0, 0), Vec2(0, 2), HomeWall::Vertical);
    editor.setEntity(upright);
    EXPECT_EQ(editor.ui._lbDirection->text(), QStringLiteral("纵向"));
    EXPECT_FALSE(editor.ui._lbFreeForbit->isVisible());
    EXPECT_TRUE(editor.ui._spLength->isEnabled());
}

// Shorter than a length can be typed: shown as it is, and kept until edited.
TEST_F(QWallPropertiesTest, AWallShorterThanTheFieldsRangeShowsItsLengthAndKeepsIt)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(0.01f, 0), HomeWall::Horizontal);
    editor.setEntity(wall);
    // 0.01 m reads as 10 mm. Binding the wall must not write a clamped value back, so the end
    // stays at 0.01.
    EXPECT_DOUBLE_EQ(editor.ui._spLength->value(), 10.0);
    EXPECT_FLOAT_EQ(wall->position2().x, 0.01f);
}

TEST_F(QWallPropertiesTest, LoadBearingUndoAndRedoGiveTheDoorsTheirVisibility)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeDoor* door = addDoor(wall, 1.0f);
    editor.setEntity(wall);

    editor.ui._chIsHeavy->click();
    EXPECT_TRUE(wall->isHeavy());
    EXPECT_FALSE(door->isVisible()) << "a load-bearing wall hides its openings";
    at(5);
    editor.ui._chIsHeavy->click();
    EXPECT_FALSE(wall->isHeavy());
    EXPECT_TRUE(door->isVisible());
    // Two clicks give two steps, and undo walks them back newest first.
    ASSERT_EQ(undoSteps(), 2u);

    commands()->undo();
    EXPECT_TRUE(wall->isHeavy());
    EXPECT_FALSE(door->isVisible()) << "the undo hides the door again";
    commands()->undo();
    EXPECT_TRUE(door->isVisible());
    commands()->redo();
    EXPECT_FALSE(door->isVisible());
}

TEST_F(QWallPropertiesTest, ThicknessUndoLaysTheOpeningsOutAgain)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeDoor* door = addDoor(wall, 1.0f);
    editor.setEntity(wall);
    typeInto(editor.ui._spThickness, QStringLiteral("300"));
    EXPECT_FLOAT_EQ(wall->thickness(), 0.3f);

    std::vector<std::string> events;
    // The listeners are connected after the edit, so they record only what the undo emits.
    wall->changed.connectFunction([&](HomeEntityBase*) { events.push_back("wall"); });
    door->changed.connectFunction([&](HomeEntityBase*) { events.push_back("door"); });
    commands()->undo();
    EXPECT_FLOAT_EQ(wall->thickness(), 0.1f);
    // The door is notified before the wall.
    EXPECT_EQ(events, (std::vector<std::string>{"door", "wall"})) << "the door's item follows the thickness";
    EXPECT_TRUE(door->isVisible());
}

TEST_F(QWallPropertiesTest, OffsetIsEditedInMillimetres)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    editor.setEntity(wall);
    // Negative offsets are accepted, and -35 mm is stored as -0.035 m.
    typeInto(editor.ui._spOffset, QStringLiteral("-35"));
    EXPECT_FLOAT_EQ(wall->offset(), -0.035f);
    commands()->undo();
    EXPECT_FLOAT_EQ(wall->offset(), 0.0f);
}

} // namespace
