/*
 * Checks the six entity editors against the document that EditorFixture provides. Filling an
 * editor must leave the entity, the undo stack and the change count as they were. Fields show
 * metres as millimetres and angles as degrees. A typed value becomes one undo step, and edits less
 * than 2 s apart fold into that step. Every number field must be wide enough to show its longest
 * value. Entities come from fixture helpers such as addWall and addDoor, and at() sets the fixture
 * clock that decides which edits fold together.
 */
#include "EditorFixture.h"
#include "support/ElementText.h"
#include "support/NumberFields.h"

#include "app/QDoorProperties.h"
#include "app/QObjectProperties.h"
#include "app/QPillarProperties.h"
#include "app/QTextProperties.h"
#include "app/QWallProperties.h"
#include "app/QWindowProperties.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWindow.h"
#include "model/TestSymbolLibrary.h"

#include <QDir>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// Adds nothing to EditorFixture; it only gives these tests their own fixture name.
class PropertyEditorsTest : public EditorFixture
{
};

// Each entity holds values a field cannot show (too short, negative, past the range),
// which the fill must neither store back nor record.
TEST_F(PropertyEditorsTest, FillingAnEditorRecordsAndChangesNothing)
{
    TestSymbol bed(QStringLiteral("/innersymbol/bed.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(600, 400)));
    // A wall only 0.01 m long with a negative offset, beyond what its length and offset fields can
    // show as stored.
    HomeWall* shortWall = addWall(Vec2(1, 1), Vec2(1.01f, 1), HomeWall::Horizontal);
    shortWall->setOffset(-12.5f);
    HomeWall* freeWall = addWall(Vec2(0, 0), Vec2(2, 1.5f), HomeWall::FreeAngle);
    freeWall->setIsHeavy(true);
    HomeWall* host = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    // The door sits at 2.9 m on the 3 m host with a width of 0.1 m, and is then given door type 3.
    HomeDoor* door = addDoor(host, 2.9f, 0.1f);
    door->setDoorType(3);
    HomeWindow* window = addWindow(host, 0.2f, 1.2f);
    window->setOffset(-0.3f);
    auto* object = new HomeObject(&bed);
    object->setPosition(Vec2(-1.5f, 200.0f));
    object->setRotation(359.99f);
    document()->addEntity(object);
    auto* pillar = new HomePillar();
    pillar->setPosition(Vec2(-0.25f, 0.3f));
    // 0.00001 m is 0.01 mm once converted, far below a millimetre field's resolution.
    pillar->setSize(Vec2(0.00001f, 0.6f));
    document()->addEntity(pillar);
    HomeText* text = addText(QStringLiteral("客厅\n南"), Vec2(-2, 1));
    text->setRotation(-90);
    text->setFontFamily(QStringLiteral("no such family"));
    text->setColor(QColor(10, 20, 30, 40));

    // Each case pairs an entity with a factory for its editor, so every case starts from a fresh
    // widget with no state left from the case before.
    const struct
    {
        const char* name;
        HomeEntityBase* entity;
        std::function<QWidget*()> makeEditor;
    } cases[] = {
        {"short wall", shortWall, [] { return new QWallProperties(); }},
        {"free load-bearing wall", freeWall, [] { return new QWallProperties(); }},
        {"door past its wall's room", door, [] { return new QDoorProperties(); }},
        {"bay window", window, [] { return new QWindowProperties(); }},
        {"object off the fields' range", object, [] { return new QObjectProperties(); }},
        {"thin pillar", pillar, [] { return new QPillarProperties(); }},
        {"turned text in an unknown font", text, [] { return new QTextProperties(); }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> editor(c.makeEditor());
        editor->show();
        // Text snapshot of the entity, compared after both fills so that any value written back
        // shows up, even one the getters would round.
        const std::string before = elementText(c.entity);
        // changes is the fixture's count of modification notices; it is reset per case so each
        // case counts only its own fills.
        changes = 0;
        // Filling twice also covers refilling an editor that already holds this entity, which must
        // be just as silent as the first fill.
        dynamic_cast<IPropertyWidget*>(editor.get())->setEntity(c.entity);
        dynamic_cast<IPropertyWidget*>(editor.get())->setEntity(c.entity);
        EXPECT_EQ(elementText(c.entity), before) << c.name;
        EXPECT_EQ(undoSteps(), 0u) << c.name;
        EXPECT_EQ(changes, 0) << c.name << ": the document stays unmodified";
    }
}

TEST_F(PropertyEditorsTest, FieldsShowMillimetresAndDegrees)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal, 0.24f);
    wall->setOffset(0.05f);
    QWallProperties walls;
    walls.setEntity(wall);
    // 0.24 m thick reads 240 and the 3 m length reads 3000: wall fields work in millimetres.
    EXPECT_DOUBLE_EQ(walls.ui._spThickness->value(), 240.0);
    EXPECT_DOUBLE_EQ(walls.ui._spLength->value(), 3000.0);
    EXPECT_DOUBLE_EQ(walls.ui._spOffset->value(), 50.0);
    EXPECT_EQ(walls.ui._lbDirection->text(), QStringLiteral("横向"));

    HomeWindow* window = addWindow(wall, 0.5f, 1.2f);
    window->setOffset(-0.3f);
    QWindowProperties windows;
    windows.setEntity(window);
    EXPECT_DOUBLE_EQ(windows.ui._spWidth->value(), 1200.0);
    EXPECT_DOUBLE_EQ(windows.ui._spPosition->value(), 500.0);
    // A negative offset is shown as it is, not clamped to zero.
    EXPECT_DOUBLE_EQ(windows.ui._spOffset->value(), -300.0);

    HomeText* text = addText(QStringLiteral("a"), Vec2(-2, 1));
    text->setRotation(45);
    text->setFontSize(0.35f);
    QTextProperties texts;
    texts.setEntity(text);
    EXPECT_DOUBLE_EQ(texts.ui._spPositionX->value(), -2000.0) << "plans extend both ways from the origin";
    EXPECT_DOUBLE_EQ(texts.ui._spPositionY->value(), 1000.0);
    EXPECT_DOUBLE_EQ(texts.ui._spRotate->value(), 45.0);
    // The font size 0.35 is converted like a length and reads 350.
    EXPECT_DOUBLE_EQ(texts.ui._spSize->value(), 350.0);
}

TEST_F(PropertyEditorsTest, TypingAWidthIsOneUndoStepThatRestoresTheOldValue)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    HomeDoor* door = addDoor(wall, 0.5f, 0.8f);
    QDoorProperties editor;
    editor.show();
    editor.setEntity(door);
    std::vector<float> widths;
    // Records the width at every change notice, so the vector shows one store per keystroke.
    door->changed.connectFunction([&](HomeEntityBase*) { widths.push_back(door->width()); });

    typeInto(editor.ui._spWidth, QStringLiteral("1500"));
    // Typing 1500 one key at a time passes through 1, 15, 150 and 1500 mm, stored as 0.001, 0.015,
    // 0.15 and 1.5 m.
    EXPECT_EQ(widths, (std::vector<float>{0.001f, 0.015f, 0.15f, 1.5f}));
    EXPECT_EQ(undoSteps(), 1u) << "keystrokes within 2 s fold into one step";
    EXPECT_EQ(changes, 4) << "every keystroke shows the document modified";

    commands()->undo();
    EXPECT_FLOAT_EQ(door->width(), 0.8f);
    EXPECT_DOUBLE_EQ(editor.ui._spWidth->value(), 1500.0) << "no panel here: nothing refills the editor";
    commands()->redo();
    EXPECT_FLOAT_EQ(door->width(), 1.5f);
}

TEST_F(PropertyEditorsTest, EditsTwoSecondsApartAreSeparateSteps)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(3, 0), HomeWall::Horizontal);
    QWallProperties editor;
    editor.show();
    editor.setEntity(wall);
    // 200 and 240 are set 1.9 s apart and merge into one step; 300 comes 2.1 s after 240 and
    // starts a second step.
    at(0);
    editor.ui._spThickness->setValue(200);
    at(1.9);
    editor.ui._spThickness->setValue(240);
    at(4.0);
    editor.ui._spThickness->setValue(300);
    EXPECT_EQ(undoSteps(), 2u);
    // The first undo goes back to 0.24, the value before the 300 step; the second goes back to the
    // 0.1 m the wall had before the merged 200 and 240 step.
    commands()->undo();
    EXPECT_FLOAT_EQ(wall->thickness(), 0.24f);
    commands()->undo();
    EXPECT_FLOAT_EQ(wall->thickness(), 0.1f);
}

// Every number field of every editor, with its range: the longest text a field shows
// is that of one of its ends.
TEST_F(PropertyEditorsTest, EveryNumberFieldShowsItsLongestValueWhole)
{
    // Maps each entity type id to its editor factory; map::at throws if editorNumberFields() lists
    // a type that has no factory here.
    const std::map<int, std::function<QWidget*()>> makers = {
        {TypeHomeWall, [] { return new QWallProperties(); }},     {TypeHomeDoor, [] { return new QDoorProperties(); }},
        {TypeHomeWindow, [] { return new QWindowProperties(); }}, {TypeHomeObject, [] { return new QObjectProperties(); }},
        {TypeHomePillar, [] { return new QPillarProperties(); }}, {TypeHomeText, [] { return new QTextProperties(); }},
    };
    const QString artifacts = QStringLiteral(KAVUDOR_TEST_ARTIFACTS_DIR);
    // The folder is created first so that saving the pictures does not fail for want of it.
    QDir().mkpath(artifacts);
    for (const EditorNumberFields& editor : editorNumberFields()) {
        std::unique_ptr<QWidget> widget(makers.at(editor.typeId)());
        widget->show();
        expectFieldsShowTheirValuesWhole(widget.get(), editor);
        // One picture per editor, named after editor.name, left in the artifacts folder for a
        // person to look at.
        const QString picture = artifacts + QStringLiteral("/editor-%1.png").arg(QLatin1String(editor.name));
        EXPECT_TRUE(widget->grab().save(picture)) << qPrintable(picture);
    }
}

} // namespace
