/*
 * Drives the door and window editors through their widgets. SetUp builds, for each test, a 3 m
 * horizontal wall holding a door at 1 m with a width of 0.8 m. The tests cover the door kind radio
 * buttons, the opening-side button and its click bursts, and how width and position are kept
 * within the wall. A window's offset, position and width are also edited, and every edit is
 * checked against the undo stack, with at() spacing edits in time.
 */
#include "EditorFixture.h"

#include "app/QDoorProperties.h"
#include "app/QWindowProperties.h"
#include "model/HomeDoor.h"
#include "model/HomeWindow.h"

#include <QTest>

#include <vector>

namespace {

class QDoorPropertiesTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        wall = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
        door = addDoor(wall, 1.0f, 0.8f);
        editor.show();
    }

    QRadioButton* buttonOfKind(int kind) const
    {
        // The array is in door type order, so a kind from 0 to 3 indexes it directly.
        QRadioButton* const buttons[] = {editor.ui._rdNormal, editor.ui._rdDouble, editor.ui._rdDoubleSlide,
                                         editor.ui._rdSingleSlide};
        return buttons[kind];
    }

    HomeWall* wall = nullptr;
    HomeDoor* door = nullptr;
    QDoorProperties editor;
};

// Type 2 is the double sliding door, shown left of the single one (type 3).
TEST_F(QDoorPropertiesTest, EachDoorKindHasItsRadioButton)
{
    const struct
    {
        int kind;
        const char* text;
    } cases[] = {{0, "平开门"}, {1, "双开门"}, {2, "双推拉门"}, {3, "单推拉门"}};
    // Filling for each kind checks exactly that kind's button and records nothing.
    for (const auto& c : cases) {
        door->setDoorType(c.kind);
        editor.setEntity(door);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(buttonOfKind(other)->isChecked(), other == c.kind) << c.kind << " fills " << other;
        EXPECT_EQ(buttonOfKind(c.kind)->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(undoSteps(), 0u);
    }
    // Clicks are 10 s apart, so each kind change is a step of its own. The first loop left the
    // door at kind 3, so the click on kind 0 is a change too, giving four steps.
    for (const auto& c : cases) {
        at(10.0 * c.kind);
        QTest::mouseClick(buttonOfKind(c.kind), Qt::LeftButton);
        EXPECT_EQ(door->doorType(), c.kind) << "clicking " << c.text;
    }
    EXPECT_EQ(undoSteps(), 4u);
    // The kind already shown changes nothing, so it is no step.
    at(50);
    QTest::mouseClick(buttonOfKind(3), Qt::LeftButton);
    EXPECT_EQ(door->doorType(), 3);
    EXPECT_EQ(undoSteps(), 4u);
    // Undo takes back only the last step, from kind 2 to kind 3, leaving kind 2.
    commands()->undo();
    EXPECT_EQ(door->doorType(), 2);
}

TEST_F(QDoorPropertiesTest, EveryClickStepsTheOpeningSideAndABurstIsOneStep)
{
    const struct
    {
        int kind;
        std::vector<int> sides;
    } cases[] = {
        {0, {1, 2, 3}}, // a swing door turns through the sides
        {1, {2, 0, 2}}, // a double door only changes side
        {3, {2, 0, 2}},
    };
    // The clock moves on 10 s per case so that bursts from different cases never merge.
    double time = 0;
    for (const auto& c : cases) {
        door->setDoorType(c.kind);
        door->setOpenType(0);
        editor.setEntity(door);
        const std::size_t before = undoSteps();
        time += 10;
        std::vector<int> sides;
        // Three clicks 0.5 s apart form one burst and so one undo step.
        for (int click = 0; click < 3; ++click) {
            at(time + 0.5 * click);
            QTest::mouseClick(editor.ui._btnOpenDirection, Qt::LeftButton);
            sides.push_back(door->openType());
        }
        EXPECT_EQ(sides, c.sides) << "kind " << c.kind;
        EXPECT_EQ(undoSteps(), before + 1) << "clicks less than 2 s apart";
        // One more click brings the door back to its first side: nothing to undo.
        at(time + 1.5);
        QTest::mouseClick(editor.ui._btnOpenDirection, Qt::LeftButton);
        EXPECT_EQ(door->openType(), 0) << "kind " << c.kind;
        EXPECT_EQ(undoSteps(), before) << "kind " << c.kind;
        // A click 0.5 s later starts the burst again. Undo then restores side 0, the side from
        // before the burst, even though side 3 was set directly in between.
        at(time + 2);
        QTest::mouseClick(editor.ui._btnOpenDirection, Qt::LeftButton);
        door->setOpenType(3);
        commands()->undo();
        EXPECT_EQ(door->openType(), 0) << "the side from before the first click";
    }
}

TEST_F(QDoorPropertiesTest, AWidthReachingPastTheWallIsClampedWhileTheFieldKeepsTheTypedValue)
{
    editor.setEntity(door);
    // With the door at 1 m on a 3 m wall there is 2 m of room, so 2500 mm is stored as 2.0 m.
    typeInto(editor.ui._spWidth, QStringLiteral("2500"));
    EXPECT_FLOAT_EQ(door->width(), 2.0f);
    EXPECT_DOUBLE_EQ(editor.ui._spWidth->value(), 2500.0) << "the field keeps what was typed";
}

TEST_F(QDoorPropertiesTest, APositionIsKeptWithinTheWallSoNoLaterWidthIsNegative)
{
    editor.setEntity(door);
    typeInto(editor.ui._spPosition, QStringLiteral("5000"));
    // 5000 mm is capped at 3 − 0.8 = 2.2 m so that the 0.8 m door still ends on the wall.
    EXPECT_FLOAT_EQ(door->positionAlongWall(), 2.2f) << "3 m wall, 0.8 m door";
    at(10);
    // At 2.2 m only 0.8 m is left, so 1200 mm is cut back to 0.8 m rather than going past the end.
    typeInto(editor.ui._spWidth, QStringLiteral("1200"));
    EXPECT_FLOAT_EQ(door->width(), 0.8f) << "no room past the wall's end";
    EXPECT_GE(door->width(), 0.0f);
    commands()->undo();
    commands()->undo();
    EXPECT_FLOAT_EQ(door->positionAlongWall(), 1.0f);
}

TEST_F(QDoorPropertiesTest, WindowWidthPositionAndBayExtension)
{
    HomeWindow* window = addWindow(wall, 0.2f, 1.2f);
    window->setOffset(-0.3f);
    QWindowProperties windows;
    windows.show();
    windows.setEntity(window);
    EXPECT_DOUBLE_EQ(windows.ui._spOffset->value(), -300.0);

    // The three fields are typed without moving the clock yet make three steps: edits of different
    // fields stay separate even within 2 s.
    typeInto(windows.ui._spOffset, QStringLiteral("0"));
    EXPECT_EQ(window->offset(), 0.0f);
    typeInto(windows.ui._spPosition, QStringLiteral("2500"));
    // 2500 mm is capped at 3 − 1.2 = 1.8 m for the 1.2 m window.
    EXPECT_FLOAT_EQ(window->positionAlongWall(), 1.8f) << "kept within the 3 m wall";
    typeInto(windows.ui._spWidth, QStringLiteral("1000"));
    EXPECT_FLOAT_EQ(window->width(), 1.0f);
    EXPECT_EQ(undoSteps(), 3u);
    commands()->undo();
    commands()->undo();
    commands()->undo();
    EXPECT_FLOAT_EQ(window->offset(), -0.3f);
    EXPECT_FLOAT_EQ(window->positionAlongWall(), 0.2f);
    EXPECT_FLOAT_EQ(window->width(), 1.2f);
}

// The field reaches as far as a wall does, so showing a position never changes it.
TEST_F(QDoorPropertiesTest, AWindowFarAlongALongWallShowsItsPositionAndStepsFromIt)
{
    HomeWall* longWall = addWall(Vec2(0, 2), Vec2(12, 2), HomeWall::Horizontal);
    HomeWindow* window = addWindow(longWall, 10.5f, 1.0f);
    QWindowProperties windows;
    windows.show();
    windows.setEntity(window);
    // 10.5 m along a 12 m wall reads 10500. One Down key then steps to 10499 mm, which is stored
    // as 10.499 m.
    EXPECT_DOUBLE_EQ(windows.ui._spPosition->value(), 10500.0);

    QTest::keyClick(windows.ui._spPosition, Qt::Key_Down);
    EXPECT_NEAR(window->positionAlongWall(), 10.499f, 1e-6f) << "one step is one millimetre";
    EXPECT_EQ(undoSteps(), 1u);
}

} // namespace
