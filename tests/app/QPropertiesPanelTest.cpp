/*
 * Tests the properties panel, a tool window that shows the editor for one entity at a time, and
 * the IPropertyManager service through which the program reaches it. showFor fills the editor that
 * matches the entity's type, titles the panel and places it beside the anchor point. It shows the
 * panel only while automatic showing is on. The panel then follows its entity's changes once the
 * event loop runs, refills after undo only for its own entity and forgets an entity that is
 * destroyed. A separate test checks placeInside, which moves a window into a screen's available
 * area.
 */
#include "EditorFixture.h"

#include "app/PanelPlacement.h"
#include "app/PropertyManager.h"
#include "app/QDoorProperties.h"
#include "app/QObjectProperties.h"
#include "app/QPillarProperties.h"
#include "app/QPropertiesPanel.h"
#include "app/QTextProperties.h"
#include "app/QWallProperties.h"
#include "app/QWindowProperties.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWindow.h"
#include "model/TestSymbolLibrary.h"

#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// The panel as the main window keeps it: a tool window of the main window.
class QPropertiesPanelTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The main window's place makes anchors map to fixed global points: an anchor at 300,200
        // puts the panel at 100+300+80 = 480 and 50+200−30 = 220.
        mainWindow.move(100, 50);
        mainWindow.resize(862, 678);
        mainWindow.show();
        panel = std::make_unique<QPropertiesPanel>();
        // Kept as a tool window of the main window, as the program keeps it.
        panel->setParent(&mainWindow, Qt::Tool);
        wall = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    }
    void TearDown() override
    {
        // The panel is destroyed before the fixture's own teardown, while the fixture's document
        // still exists.
        panel.reset();
        EditorFixture::TearDown();
    }

    static IPropertyManager* properties() { return IPropertyManager::find(); }

    QWidget mainWindow;
    std::unique_ptr<QPropertiesPanel> panel;
    HomeWall* wall = nullptr;
};

TEST_F(QPropertiesPanelTest, TheProgramsServiceReachesThePanel)
{
    ASSERT_NE(PropertyManager::find(), nullptr) << "registered as \"IPropertyManager\"";
    EXPECT_EQ(static_cast<IPropertyManager*>(PropertyManager::find()), properties());
    EXPECT_EQ(PropertyManager::find()->panel(), panel.get());
    // Once the panel is gone the manager reports no panel, and showFor still runs without showing
    // anything.
    panel.reset();
    EXPECT_EQ(PropertyManager::find()->panel(), nullptr);
    properties()->showFor(wall, Vec2(1, 1));
    EXPECT_FALSE(properties()->isPanelVisible());
}

TEST_F(QPropertiesPanelTest, TheEditorIsShownBesideTheEntityBelowTheHideButton)
{
    properties()->showFor(wall, Vec2(300, 200));
    EXPECT_EQ(panel->pos(), QPoint(480, 220)) << "80 right of and 30 above the anchor in the main window";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("墙体属性"));
    QWidget* editor = panel->shownWidget();
    ASSERT_NE(qobject_cast<QWallProperties*>(editor), nullptr);
    EXPECT_EQ(editor->parentWidget(), panel.get());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->pos(), QPoint(0, 30));
    // The 219 by 180 wall editor sits below a 30 pixel strip that holds the hide button.
    EXPECT_EQ(panel->size(), QSize(219, 180 + 30));
    EXPECT_DOUBLE_EQ(static_cast<QWallProperties*>(editor)->ui._spLength->value(), 3000.0);
    EXPECT_EQ(panel->ui._btnHide->geometry(), QRect(2, 2, 91, 26));

    // Fractions of a pixel are cut toward zero.
    properties()->showFor(wall, Vec2(10.9f, 40.7f));
    EXPECT_EQ(panel->pos(), QPoint(190, 60));
}

TEST_F(QPropertiesPanelTest, EachEntityTypeHasItsTitledEditor)
{
    TestSymbol bed(QStringLiteral("/innersymbol/bed.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(600, 400)));
    auto* object = new HomeObject(&bed);
    document()->addEntity(object);
    auto* pillar = new HomePillar();
    document()->addEntity(pillar);
    // Each case names the editor class and its size; the panel is always that size plus 30 in
    // height.
    const struct
    {
        HomeEntityBase* entity;
        const char* title;
        const char* editorClass;
        QSize editorSize;
    } cases[] = {
        {wall, "墙体属性", "QWallProperties", QSize(219, 180)},
        {addDoor(wall, 0.2f), "门属性", "QDoorProperties", QSize(236, 204)},
        {addWindow(wall, 1.2f), "窗户属性", "QWindowProperties", QSize(219, 147)},
        {object, "物件属性", "QObjectProperties", QSize(317, 119)},
        {pillar, "柱子属性", "QPillarProperties", QSize(317, 90)},
        {addText(QStringLiteral("客厅"), Vec2(1, 1)), "文本对象属性", "QTextProperties", QSize(317, 252)},
    };
    QWidget* previous = nullptr;
    for (const auto& c : cases) {
        properties()->showFor(c.entity, Vec2(300, 200));
        QWidget* editor = panel->shownWidget();
        ASSERT_NE(editor, nullptr) << c.title;
        EXPECT_STREQ(editor->metaObject()->className(), c.editorClass);
        EXPECT_EQ(panel->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(editor->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(editor->size(), c.editorSize) << c.title;
        EXPECT_EQ(editor->pos(), QPoint(0, 30)) << "in the same place as the one before";
        EXPECT_EQ(panel->size(), c.editorSize + QSize(0, 30));
        if (previous) {
            EXPECT_FALSE(previous->isVisible()) << "the editor shown before is hidden";
        }
        previous = editor;
    }
    EXPECT_EQ(undoSteps(), 0u) << "showing fills without recording";
    EXPECT_EQ(changes, 0);
}

TEST_F(QPropertiesPanelTest, NoEntityClearsAndHidesThePanel)
{
    properties()->showFor(wall, Vec2(300, 200));
    // A null entity hides the panel, resets its title and drops both the editor and the entity.
    properties()->showFor(nullptr, Vec2(300, 200));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("对象属性"));
    EXPECT_EQ(panel->shownWidget(), nullptr);
    EXPECT_EQ(panel->currentEditor(), nullptr);
    EXPECT_EQ(panel->currentEntity(), nullptr);
}

TEST_F(QPropertiesPanelTest, TheHideButtonTurnsAutomaticShowingOffAndOn)
{
    properties()->showFor(wall, Vec2(300, 200));
    EXPECT_TRUE(properties()->isPanelVisible());
    QTest::mouseClick(panel->ui._btnHide, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(properties()->isPanelVisible()) << "the auto-show flag, not the window's state";
    EXPECT_EQ(panel->ui._btnHide->text(), QStringLiteral("自动显示属性"));

    // While automatic showing is off, showFor still fills the editor and the title but leaves the
    // panel hidden.
    HomeDoor* door = addDoor(wall, 0.5f);
    properties()->showFor(door, Vec2(300, 200));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("门属性")) << "filled, though not shown";
    EXPECT_DOUBLE_EQ(static_cast<QDoorProperties*>(panel->shownWidget())->ui._spPosition->value(), 500.0);

    // showPanel shows the window without turning automatic showing back on.
    properties()->showPanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(properties()->isPanelVisible());
    QTest::mouseClick(panel->ui._btnHide, Qt::LeftButton);
    EXPECT_TRUE(properties()->isPanelVisible());
    EXPECT_EQ(panel->ui._btnHide->text(), QStringLiteral("隐藏属性窗口"));
    properties()->showFor(nullptr, Vec2());
    properties()->showFor(wall, Vec2(300, 200));
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(QPropertiesPanelTest, UndoRefillsTheShownEditorOnlyForItsOwnEntity)
{
    HomeWall* other = addWall(Vec2(0, 5), Vec2(2, 5), HomeWall::Horizontal);
    properties()->showFor(wall, Vec2(300, 200));
    auto* editor = static_cast<QWallProperties*>(panel->shownWidget());
    // Undo of the 250 mm step restores 0.1 m, and once events are processed the field reads 100.
    typeInto(editor->ui._spThickness, QStringLiteral("250"));
    commands()->undo();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(editor->ui._spThickness->value(), 100.0) << "refilled with the restored value";

    // An edit of another wall, made while it was shown, undone while this one is.
    properties()->showFor(other, Vec2(300, 200));
    at(10);
    typeInto(editor->ui._spOffset, QStringLiteral("40"));
    properties()->showFor(wall, Vec2(300, 200));
    QCoreApplication::processEvents();
    at(20);
    // 77 is set with signals blocked, so it marks the field without making an edit; undo of the
    // other wall's step must leave it.
    editor->ui._spOffset->blockSignals(true);
    editor->ui._spOffset->setValue(77);
    editor->ui._spOffset->blockSignals(false);
    commands()->undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(other->offset(), 0.0f);
    EXPECT_DOUBLE_EQ(editor->ui._spOffset->value(), 77.0) << "not refilled for another entity";
}

TEST_F(QPropertiesPanelTest, AMoveFillsAgainAndAnEntityGoneIsForgotten)
{
    auto* pillar = new HomePillar();
    document()->addEntity(pillar);
    properties()->showFor(pillar, Vec2(300, 200));
    // The move reaches the editor only after the event loop runs: −1.25 m reads −1250.
    pillar->setPosition(Vec2(-1.25f, 2));
    QCoreApplication::processEvents();
    auto* editor = static_cast<QPillarProperties*>(panel->shownWidget());
    EXPECT_DOUBLE_EQ(editor->ui._spPositionX->value(), -1250.0);

    // An entity destroyed while shown is forgotten: nothing reaches freed memory.
    pillar->destroy();
    EXPECT_EQ(panel->currentEntity(), nullptr);
    QCoreApplication::processEvents();
    editor->ui._spPositionY->setValue(500);
    EXPECT_EQ(undoSteps(), 0u);
}

// Any change of the shown entity shows up once the event loop has run; a refill that
// is still waiting when the entity goes does nothing.
TEST_F(QPropertiesPanelTest, TheShownEditorFollowsItsEntityOnceTheEventLoopRuns)
{
    HomeWall* other = addWall(Vec2(0, 5), Vec2(2, 5), HomeWall::Horizontal);
    properties()->showFor(wall, Vec2(300, 200));
    auto* editor = static_cast<QWallProperties*>(panel->shownWidget());
    // All three changes arrive before the event loop runs. Afterwards only the shown wall's length
    // and thickness appear, and the other wall's change is ignored.
    wall->setPosition2(Vec2(3.5f, 0));
    wall->setThickness(0.24f);
    other->setThickness(0.3f);
    EXPECT_DOUBLE_EQ(editor->ui._spLength->value(), 3000.0) << "not yet: the changes may go on";
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(editor->ui._spLength->value(), 3500.0);
    EXPECT_DOUBLE_EQ(editor->ui._spThickness->value(), 240.0);
    EXPECT_EQ(undoSteps(), 0u) << "refilling records nothing";
    EXPECT_EQ(changes, 0);

    auto* pillar = new HomePillar();
    document()->addEntity(pillar);
    properties()->showFor(pillar, Vec2(300, 200));
    // The move queues a refill, which is still waiting when the pillar is destroyed.
    pillar->setPosition(Vec2(1, 1));
    pillar->destroy();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->currentEntity(), nullptr);

    properties()->showFor(wall, Vec2(300, 200));
    wall->setThickness(0.5f);
    wall->setActive(false);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(editor->ui._spThickness->value(), 240.0) << "a deactivated entity is left to the selection";
    EXPECT_EQ(undoSteps(), 0u);
}

// The editor's own edits change its entity too: the refill they cause leaves alone what
// the person is typing.
TEST_F(QPropertiesPanelTest, RefillingLeavesTheFieldBeingTypedIntoAlone)
{
    properties()->showFor(wall, Vec2(300, 200));
    auto* walls = static_cast<QWallProperties*>(panel->shownWidget());
    QDoubleSpinBox* thickness = walls->ui._spThickness;
    // Typing "1." stores 1 mm and sets off a refill. The field being typed into keeps its partial
    // text, and the next key makes 1.5, stored as 0.0015 m.
    typeInto(thickness, QStringLiteral("1."));
    QCoreApplication::processEvents();
    EXPECT_EQ(thickness->text(), QStringLiteral("1.")) << "not rewritten as 1.0";
    QTest::keyClicks(thickness, QStringLiteral("5"));
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(wall->thickness(), 0.0015f);
    EXPECT_EQ(thickness->text(), QStringLiteral("1.5"));

    HomeText* label = addText(QStringLiteral("Hall"), Vec2(1, 1));
    properties()->showFor(label, Vec2(300, 200));
    QTextEdit* text = static_cast<QTextProperties*>(panel->shownWidget())->ui._txText;
    // The cursor is put at the end; "Hallway" comes out only if the refill after "wa" left the
    // cursor there for the "y".
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral("wa"));
    QCoreApplication::processEvents();
    QTest::keyClicks(text, QStringLiteral("y"));
    QCoreApplication::processEvents();
    EXPECT_EQ(label->text(), QStringLiteral("Hallway")) << "the cursor stayed where the person typed";
}

TEST(PanelPlacementTest, TheWindowIsMovedInsideTheAvailableAreaOnlyAsFarAsNeeded)
{
    const QSize panel(212, 210);
    const QRect screen(0, 0, 1280, 1000);
    const struct
    {
        const char* where;
        QPoint wanted;
        QSize size;
        QRect available;
        QPoint placed;
    } cases[] = {
        {"beside an entity in the middle", QPoint(480, 220), panel, screen, QPoint(480, 220)},
        {"near the right edge", QPoint(1200, 300), panel, screen, QPoint(1068, 300)},
        {"near the bottom edge", QPoint(300, 900), panel, screen, QPoint(300, 790)},
        {"near the bottom right corner", QPoint(1250, 990), panel, screen, QPoint(1068, 790)},
        {"above and left of the area", QPoint(-40, -25), panel, screen, QPoint(0, 0)},
        {"touching the right edge exactly", QPoint(1068, 790), panel, screen, QPoint(1068, 790)},
        // A second screen right of the first, with a task bar at its top.
        {"on a screen that does not start at the origin", QPoint(3150, 10), panel, QRect(1280, 40, 1920, 1040),
         QPoint(2988, 40)},
        {"larger than the area", QPoint(500, 500), QSize(1400, 1100), screen, QPoint(0, 0)},
    };
    // placeInside moves a window left or up only by as much as it overflows. Near the right edge x
    // becomes 1280 − 212 = 1068, near the bottom y becomes 1000 − 210 = 790. On the second screen
    // x becomes 1280+1920−212 = 2988 and y rises to the area's top at 40. A window larger than the
    // area goes to the area's origin.
    for (const auto& c : cases)
        EXPECT_EQ(placeInside(c.wanted, c.size, c.available), c.placed) << c.where;
}

TEST_F(QPropertiesPanelTest, ThePanelStaysOnTheMainWindowsScreen)
{
    const QRect available = mainWindow.screen()->availableGeometry();
    // An entity near the bottom right corner of the view.
    const Vec2 anchor(float(available.width() - mainWindow.x() - 20), float(available.height() - mainWindow.y() - 10));
    properties()->showFor(wall, anchor);
    EXPECT_TRUE(available.contains(panel->frameGeometry())) << "inside the screen's available area";
    EXPECT_EQ(panel->frameGeometry().right(), available.right());
    EXPECT_EQ(panel->frameGeometry().bottom(), available.bottom());

    properties()->showFor(wall, Vec2(300, 200));
    EXPECT_EQ(panel->pos(), QPoint(480, 220)) << "beside the entity where it fits";
}

} // namespace
