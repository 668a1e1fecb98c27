/*
 * Drives each property editor of the panel with simulated keys, clicks and focus changes over a
 * plan that SetUp builds with values its fields can only show rounded. Results are checked through
 * the plan's element text, the number of undo steps and a count of change signals. editorShowing
 * shows an editor, hands it an entity and makes it the active window. typeAndLeave, clickOn and
 * typeInto then act on the editor's children, found by object name. Each case moves the fixture's
 * clock 10 s on, and the later tests clear the command stack after undoing, so each case starts
 * from zero undo steps.
 */
#include "EditorFixture.h"
#include "support/ElementText.h"
#include "support/NumberFields.h"
#include "support/TextDifference.h"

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

#include <QApplication>
#include <QDoubleSpinBox>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace {

// Every editor of the panel over a plan that holds one entity of each kind, with values
// that the fields show rounded: a room whose walls are joined at every corner, a wall
// standing on one of them, a free wall leaving a corner and one leaning on a wall, a
// door, a window, a piece of furniture, a pillar and a label.
class EditorFieldsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Long float values that the fields show rounded; low is the room's bottom edge and left
        // its left edge, reused so that the corners meet exactly.
        const float low = 1.528571486473f;
        const float left = 0.3399999618530f;
        // The wall under edit is the room's right side, running down from y 4.2 to the bottom
        // edge, with a thickness its field rounds.
        edited = addWall(Vec2(6, 4.2f), Vec2(6, low), HomeWall::Vertical, 0.12345f);
        HomeWall* bottom = addWall(Vec2(6, low), Vec2(left, low), HomeWall::Horizontal);
        HomeWall* side = addWall(Vec2(left, low), Vec2(left, 4.2f), HomeWall::Vertical);
        HomeWall* top = addWall(Vec2(left, 4.2f), Vec2(6, 4.2f), HomeWall::Horizontal);
        // Each wall's finish end is joined to the next wall's start end around the room: edited to
        // bottom, bottom to side, side to top and top back to edited. Every corner is therefore a
        // joint between two walls.
        HomeWall::linkTo(edited, HomeWall::FinishEnd, bottom, HomeWall::StartEnd);
        HomeWall::linkTo(bottom, HomeWall::FinishEnd, side, HomeWall::StartEnd);
        HomeWall::linkTo(side, HomeWall::FinishEnd, top, HomeWall::StartEnd);
        HomeWall::linkTo(top, HomeWall::FinishEnd, edited, HomeWall::StartEnd);
        // Starts at x 6, on the edited wall's line, and is joined to the edited wall's body rather
        // than to one of its ends.
        HomeWall* standing = addWall(Vec2(6, 3.1234567f), Vec2(7.3f, 3.1234567f), HomeWall::Horizontal);
        HomeWall::linkTo(standing, HomeWall::StartEnd, edited, HomeWall::Body);
        // Starts at the lower right corner, the edited wall's finish end, and runs off at a free
        // angle.
        HomeWall* leaving = addWall(Vec2(6, low), Vec2(7.7f, 0.9f), HomeWall::FreeAngle);
        HomeWall::linkTo(leaving, HomeWall::StartEnd, edited, HomeWall::FinishEnd);
        // Its end is worked out by projection whenever the lower wall moves.
        HomeWall* leaning = addWall(Vec2(1.2345678f, low), Vec2(2.1f, -1.3f), HomeWall::FreeAngle);
        HomeWall::linkTo(leaning, HomeWall::StartEnd, bottom, HomeWall::Body);
        edited->setOffset(0.0123456f);

        // Openings take a position along their host wall and a width, both in metres; the door
        // sits on the bottom wall and the window on the top one.
        door = addDoor(bottom, 0.3456789f, 0.8123456f);
        window = addWindow(top, 0.4567891f, 1.1234567f);
        window->setOffset(-0.1234567f);
        // The furniture piece uses the bed test symbol, and it is added to the document after its
        // position, scale and rotation are set.
        object = new HomeObject(&bed);
        object->setPosition(Vec2(1.2345678f, -2.3456789f));
        object->setScale(Vec2(1.2345678f, 0.7654321f));
        object->setRotation(12.345678f);
        document()->addEntity(object);
        pillar = new HomePillar();
        pillar->setPosition(Vec2(-1.2345678f, 2.3456789f));
        pillar->setSize(Vec2(0.3456789f, 0.4567891f));
        document()->addEntity(pillar);
        // A label with non-Latin text, a turn, a font size and a translucent colour, each of which
        // the text editor shows.
        text = addText(QStringLiteral("客厅"), Vec2(-2.3456789f, 1.2345678f));
        text->setRotation(7.654321f);
        text->setFontSize(0.3456789f);
        text->setColor(QColor(10, 20, 30, 40));

        // One editor for each entity kind, keyed by the same type ids that entityOfType maps to
        // SetUp's entities.
        editors[TypeHomeWall] = std::make_unique<QWallProperties>();
        editors[TypeHomeDoor] = std::make_unique<QDoorProperties>();
        editors[TypeHomeWindow] = std::make_unique<QWindowProperties>();
        editors[TypeHomeObject] = std::make_unique<QObjectProperties>();
        editors[TypeHomePillar] = std::make_unique<QPillarProperties>();
        editors[TypeHomeText] = std::make_unique<QTextProperties>();
    }

    void TearDown() override
    {
        // The editors go first, so that none of them still shows an entity when the fixture clears
        // the document.
        editors.clear();
        EditorFixture::TearDown();
    }

    HomeEntityBase* entityOfType(int typeId) const
    {
        // The map is rebuilt on each call, and at() throws std::out_of_range for a type id that
        // has no entity here.
        const std::map<int, HomeEntityBase*> entities = {
            {TypeHomeWall, edited}, {TypeHomeDoor, door},     {TypeHomeWindow, window},
            {TypeHomeObject, object}, {TypeHomePillar, pillar}, {TypeHomeText, text},
        };
        return entities.at(typeId);
    }

    // The entity's editor, shown, filled and active, as the panel shows it.
    QWidget* editorShowing(int typeId, HomeEntityBase* entity = nullptr)
    {
        QWidget* editor = editors.at(typeId).get();
        editor->show();
        // When no entity is given, the editor gets the entity that SetUp made for its kind.
        dynamic_cast<IPropertyWidget*>(editor)->setEntity(entity ? entity : entityOfType(typeId));
        // Made the active window, as the panel's editor is in the program, before any focus change
        // or key is sent.
        QApplication::setActiveWindow(editor);
        return editor;
    }

    // Looks up a child by object name and type. A failure is an EXPECT rather than an ASSERT,
    // because gtest's fatal assertions work only in functions returning void. A missing name is
    // reported, and findChild's null is returned.
    template <typename Widget = QDoubleSpinBox>
    static Widget* child(QWidget* editor, const char* name)
    {
        auto* widget = editor->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The document in its element text form; two plans count as equal only if their texts match
    // character for character.
    static std::string plan() { return elementText(document()); }
    // Shows where the plan first differs from the expected one, if it does.
    static void expectPlan(const std::string& expected, const std::string& what)
    {
        // Empty when the two texts agree; otherwise the printed text shows where they first part.
        const std::string difference = firstDifference(plan(), expected);
        EXPECT_TRUE(difference.empty()) << what << difference;
    }

    // Test symbol for the furniture piece, with a 600 by 400 bounding box.
    TestSymbol bed{QStringLiteral("/innersymbol/bed.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(600, 400))};
    HomeWall* edited = nullptr;
    HomeDoor* door = nullptr;
    HomeWindow* window = nullptr;
    HomeObject* object = nullptr;
    HomePillar* pillar = nullptr;
    HomeText* text = nullptr;
    std::map<int, std::unique_ptr<QWidget>> editors;
};

// Replaces the field's text with what is typed, confirms with Return and takes the focus away, as
// a person leaves a field. If the field is missing, the ASSERT ends only this helper, not the
// test.
void typeAndLeave(QWidget* editor, const char* field, const QString& typed)
{
    auto* spin = editor->findChild<QDoubleSpinBox*>(QLatin1String(field));
    ASSERT_NE(spin, nullptr) << field;
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, typed);
    QTest::keyClick(spin, Qt::Key_Return);
    spin->clearFocus();
}

// Clicks with the left button 4 pixels in from the widget's left edge, at half its height.
void clickOn(QWidget* editor, const char* name)
{
    auto* widget = editor->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(widget, nullptr) << name;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(4, widget->height() / 2));
}

// Undo gives back the plan as it was stored, bit for bit, and redo the plan the edit
// left: the values kept, never worked out again through a length or an angle, for the
// walls joined to an edited wall too.
TEST_F(EditorFieldsTest, EveryEditUndoesAndRedoesBitForBit)
{
    // Each entry names an edit, the entity kind its editor serves and the action taken on that
    // editor. Typed numbers are in the field's unit: millimetres for lengths and degrees for
    // angles.
    const struct
    {
        const char* name;
        int typeId;
        std::function<void(QWidget*)> edit;
    } edits[] = {
        {"wall thickness", TypeHomeWall, [](QWidget* e) { typeAndLeave(e, "_spThickness", "137.3"); }},
        // The lower wall, the free wall leaving the corner and the one leaning on the lower
        // wall all follow.
        {"wall length", TypeHomeWall, [](QWidget* e) { typeAndLeave(e, "_spLength", "2345"); }},
        {"wall load-bearing", TypeHomeWall, [](QWidget* e) { clickOn(e, "_chIsHeavy"); }},
        {"wall offset", TypeHomeWall, [](QWidget* e) { typeAndLeave(e, "_spOffset", "-37"); }},
        {"door width", TypeHomeDoor, [](QWidget* e) { typeAndLeave(e, "_spWidth", "733.3"); }},
        {"door position", TypeHomeDoor, [](QWidget* e) { typeAndLeave(e, "_spPosition", "1234.5"); }},
        {"door kind", TypeHomeDoor, [](QWidget* e) { clickOn(e, "_rdDoubleSlide"); }},
        {"door opening side", TypeHomeDoor, [](QWidget* e) { clickOn(e, "_btnOpenDirection"); }},
        {"window width", TypeHomeWindow, [](QWidget* e) { typeAndLeave(e, "_spWidth", "987.6"); }},
        {"window position", TypeHomeWindow, [](QWidget* e) { typeAndLeave(e, "_spPosition", "765.4"); }},
        {"window bay", TypeHomeWindow, [](QWidget* e) { typeAndLeave(e, "_spOffset", "-321"); }},
        {"object width", TypeHomeObject, [](QWidget* e) { typeAndLeave(e, "_spWidth", "777.7"); }},
        {"object height", TypeHomeObject, [](QWidget* e) { typeAndLeave(e, "_spHeight", "333.3"); }},
        {"object x", TypeHomeObject, [](QWidget* e) { typeAndLeave(e, "_spPositionX", "-4321.1"); }},
        {"object y", TypeHomeObject, [](QWidget* e) { typeAndLeave(e, "_spPositionY", "2222.2"); }},
        {"object rotation", TypeHomeObject, [](QWidget* e) { typeAndLeave(e, "_spRotate", "33.3"); }},
        {"pillar width", TypeHomePillar, [](QWidget* e) { typeAndLeave(e, "_spWidth", "456.7"); }},
        {"pillar height", TypeHomePillar, [](QWidget* e) { typeAndLeave(e, "_spHeight", "234.5"); }},
        {"pillar x", TypeHomePillar, [](QWidget* e) { typeAndLeave(e, "_spPositionX", "-1111.1"); }},
        {"pillar y", TypeHomePillar, [](QWidget* e) { typeAndLeave(e, "_spPositionY", "3456.7"); }},
        {"text rotation", TypeHomeText, [](QWidget* e) { typeAndLeave(e, "_spRotate", "12.3"); }},
        {"text x", TypeHomeText, [](QWidget* e) { typeAndLeave(e, "_spPositionX", "-2345.6"); }},
        {"text y", TypeHomeText, [](QWidget* e) { typeAndLeave(e, "_spPositionY", "1234.5"); }},
        {"text size", TypeHomeText, [](QWidget* e) { typeAndLeave(e, "_spSize", "350"); }},
        {"text content", TypeHomeText,
         [](QWidget* e) {
             auto* content = child<QTextEdit>(e, "_txText");
             // The cursor goes to the end first, so the two typed characters are appended to the
             // existing text.
             content->moveCursor(QTextCursor::End);
             QTest::keyClicks(content, QStringLiteral("ab"));
         }},
        {"text font", TypeHomeText,
         [](QWidget* e) {
             auto* fonts = child<QComboBox>(e, "_cmbFont");
             fonts->setFocus();
             // Up from any font after the first and Down from the first, so the selection moves to
             // a neighbouring font either way.
             QTest::keyClick(fonts, fonts->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
         }},
        {"text colour", TypeHomeText,
         [](QWidget* e) { static_cast<QTextProperties*>(e)->applyColor(QColor(200, 100, 50, 25)); }},
    };
    // The clock starts at zero and moves 10 s for each edit, so every edit carries a later time
    // than the one before it.
    double time = 0;
    for (const auto& e : edits) {
        time += 10;
        at(time);
        QWidget* editor = editorShowing(e.typeId);
        const std::string before = plan();
        // Counted before the edit, because earlier cases leave their steps on the stack.
        const std::size_t steps = undoSteps();
        e.edit(editor);
        const std::string after = plan();
        // ASSERT stops the test here, because an edit that changes nothing would let the undo and
        // redo checks below pass without meaning.
        ASSERT_TRUE(after != before) << e.name << " changed nothing";
        EXPECT_EQ(undoSteps(), steps + 1) << e.name << ": one step for one edit";
        // Undo must give back the earlier text exactly and redo the text the edit produced. A
        // second undo and redo must then land on the same text again.
        commands()->undo();
        expectPlan(before, std::string(e.name) + " undone");
        commands()->redo();
        expectPlan(after, std::string(e.name) + " redone");
        commands()->undo();
        commands()->redo();
        expectPlan(after, std::string(e.name) + " undone and redone again");
    }
}

// The spin box tells a value on Enter even when it is the one shown, and a field shows a
// stored value rounded: neither is an edit. A step of the arrow still is.
TEST_F(EditorFieldsTest, EnterOrLeavingAnUnchangedFieldRecordsNothing)
{
    double time = 0;
    // Covers every number field of every editor, as listed in the shared field tables.
    for (const EditorNumberFields& table : editorNumberFields()) {
        for (const NumberField& shown : table.fields) {
            const std::string where = std::string(table.name) + " " + shown.name;
            time += 10;
            at(time);
            QWidget* editor = editorShowing(table.typeId);
            auto* field = child(editor, shown.name);
            const std::string before = plan();
            // changes counts the command stack's changed signals from this point on.
            changes = 0;
            field->setFocus();
            // Focus is required so that clearing it below is a real leaving of the field.
            ASSERT_TRUE(field->hasFocus()) << where;
            // Both the main Return key and the keypad Enter key are sent.
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter);
            field->clearFocus();
            // Zero holds because the stack starts empty after SetUp and each field's round ends by
            // clearing it.
            EXPECT_EQ(undoSteps(), 0u) << where;
            EXPECT_EQ(changes, 0) << where << ": the document stays unmodified";
            expectPlan(before, where);

            field->setFocus();
            // A single Up step moves the value one step from the stored one. That must make one
            // undo step and at least one change signal.
            QTest::keyClick(field, Qt::Key_Up);
            field->clearFocus();
            EXPECT_EQ(undoSteps(), 1u) << where << ": an arrow step is an edit";
            EXPECT_GE(changes, 1) << where;
            // Undo puts the value back, and clear then empties the stack so that the next field
            // again starts at zero steps.
            commands()->undo();
            commands()->clear();
        }
    }

    // Controls that are not number fields: clicking the door kind already shown, applying the
    // colour the label already has, and entering and leaving the text box without typing.
    const struct
    {
        const char* name;
        int typeId;
        std::function<void(QWidget*)> act;
    } others[] = {
        {"the door kind shown", TypeHomeDoor, [](QWidget* e) { clickOn(e, "_rdNormal"); }},
        {"the text colour held", TypeHomeText,
         [this](QWidget* e) { static_cast<QTextProperties*>(e)->applyColor(text->color()); }},
        {"the text box entered and left", TypeHomeText,
         [](QWidget* e) {
             auto* content = child<QTextEdit>(e, "_txText");
             content->setFocus();
             content->clearFocus();
         }},
    };
    for (const auto& o : others) {
        time += 10;
        at(time);
        QWidget* editor = editorShowing(o.typeId);
        const std::string before = plan();
        changes = 0;
        o.act(editor);
        EXPECT_EQ(undoSteps(), 0u) << o.name;
        EXPECT_EQ(changes, 0) << o.name;
        expectPlan(before, o.name);
    }
}

// Distance between the wall's two positions in metres, turned into millimetres as the length field
// shows it; a 0.01 m wall gives 10.
double lengthMm(const HomeWall* wall)
{
    return double((wall->position2() - wall->position1()).length()) * 1000.0;
}

// Drags and files leave values that a person could not type. A field shows such a value
// whole, an arrow steps from it, and showing it writes nothing.
TEST_F(EditorFieldsTest, ValuesBeyondAFieldsRangeAreShownWholeAndSteppedFrom)
{
    // Values beyond what a person could type: a 124 m wall, a door 110 m along a 112 m host, a
    // pillar at x 150 m, a 10 mm wall and a label turned to -90 degrees.
    HomeWall* longWall = addWall(Vec2(0, 10), Vec2(124, 10), HomeWall::Horizontal);
    HomeWall* host = addWall(Vec2(0, 20), Vec2(112, 20), HomeWall::Horizontal);
    HomeDoor* farDoor = addDoor(host, 110.0f, 0.8f);
    auto* farPillar = new HomePillar();
    farPillar->setPosition(Vec2(150, 2));
    farPillar->setSize(Vec2(0.3f, 0.3f));
    document()->addEntity(farPillar);
    HomeWall* shortWall = addWall(Vec2(0, 30), Vec2(0.01f, 30), HomeWall::Horizontal);
    HomeText* turned = addText(QStringLiteral("北"), Vec2(1, 1));
    turned->setRotation(-90);

    const struct
    {
        const char* name;
        int typeId;
        HomeEntityBase* entity;
        const char* field;
        const char* shown;
        Qt::Key arrow;
        std::function<double()> stored;
        double stepped;
    } cases[] = {
        {"a wall dragged to 124 m", TypeHomeWall, longWall, "_spLength", "124000", Qt::Key_Down,
         [&] { return lengthMm(longWall); }, 123999},
        {"a door 110 m along its wall", TypeHomeDoor, farDoor, "_spPosition", "110000.0", Qt::Key_Down,
         [&] { return double(farDoor->positionAlongWall()) * 1000.0; }, 109999},
        {"a pillar 150 m to the right", TypeHomePillar, farPillar, "_spPositionX", "150000.0", Qt::Key_Down,
         [&] { return double(farPillar->position().x) * 1000.0; }, 149999},
        {"a wall of 10 mm", TypeHomeWall, shortWall, "_spLength", "10", Qt::Key_Up,
         [&] { return lengthMm(shortWall); }, 11},
        {"a label turned back a quarter", TypeHomeText, turned, "_spRotate", "-90.0", Qt::Key_Up,
         [&] { return double(turned->rotation()); }, -89},
    };
    double time = 0;
    for (const auto& c : cases) {
        time += 10;
        at(time);
        const std::string before = plan();
        changes = 0;
        QWidget* editor = editorShowing(c.typeId, c.entity);
        auto* field = child(editor, c.field);
        // The field must show the whole value with its own decimals, for example 124000 for the
        // wall and 110000.0 for the door.
        EXPECT_EQ(field->text().toStdString(), c.shown) << c.name;
        field->setFocus();
        // Return on an unchanged field must not write the shown value back.
        QTest::keyClick(field, Qt::Key_Return);
        field->clearFocus();
        expectPlan(before, std::string(c.name) + ": showing it writes nothing");
        EXPECT_EQ(undoSteps(), 0u) << c.name;
        EXPECT_EQ(changes, 0) << c.name;

        field->setFocus();
        QTest::keyClick(field, c.arrow);
        field->clearFocus();
        // Each arrow moves the value by one field unit from the stored value, for example 124000
        // down to 123999 or 10 up to 11. The 0.01 tolerance covers float storage, whose spacing
        // near 150 m is about 0.015 mm.
        EXPECT_NEAR(c.stored(), c.stepped, 0.01) << c.name << ": one step from the stored value";
        EXPECT_EQ(undoSteps(), 1u) << c.name;
        // Undo restores the plan, and clear empties the stack so that the next case's count starts
        // at zero.
        commands()->undo();
        expectPlan(before, c.name);
        commands()->clear();
    }

    // Typed values keep to the field's own range: the digit that would pass it is refused.
    QWidget* walls = editorShowing(TypeHomeWall, longWall);
    // The length field of the 124 m wall, which is back at its full length after its own case was
    // undone.
    auto* length = child(walls, "_spLength");
    length->setFocus();
    // Typed without Return, so the value is written when the focus is cleared.
    typeInto(length, QStringLiteral("123456"));
    length->clearFocus();
    // The sixth digit is refused, so 12345 mm is written; lengthMm reads this back as 12.345 m
    // times 1000, within 0.001 mm.
    EXPECT_NEAR(lengthMm(longWall), 12345.0, 1e-3);
}

// A value that is not a finite number cannot come from a file, but should one reach a
// field, the field shows it as it is. Enter, the arrows and leaving write nothing; a
// value the person types is written, also one equal to what the field held before.
TEST_F(EditorFieldsTest, ValuesThatAreNotFiniteAreShownAsTheyAreAndNeverWrittenBack)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Kept so that the pillar's y stays put while its x is set to a finite value and then a
    // non-finite one.
    const Vec2 pillarAt = pillar->position();
    // Each case names the field, a setter for the entity's value, the text expected for the
    // non-finite value and a reader of the stored value. It also gives a typed number and the
    // value that number writes in metres or degrees, for example 1500 written as 1.5.
    const struct
    {
        const char* name;
        int typeId;
        const char* field;
        float shownBefore; // the finite value the field showed before, in the entity's unit
        std::function<void(float)> set;
        const char* shown;
        std::function<double()> stored;
        const char* typed;
        double written;
    } cases[] = {
        {"a pillar at x NaN", TypeHomePillar, "_spPositionX", pillarAt.x,
         [&](float x) { pillar->setPosition(Vec2(x, pillarAt.y)); }, "nan", [&] { return double(pillar->position().x); },
         "1500", 1.5},
        {"a wall of infinite thickness", TypeHomeWall, "_spThickness", edited->thickness(),
         [&](float t) { edited->setThickness(t); }, "inf", [&] { return double(edited->thickness()); }, "200", 0.2},
        // Typed as the field held it before: the spin box itself sees no change.
        {"a label turned by minus infinity", TypeHomeText, "_spRotate", 5.0f, [&](float a) { text->setRotation(a); },
         "-inf", [&] { return double(text->rotation()); }, "5", 5.0},
    };
    const float notFinite[] = {nan, infinity, -infinity};
    double time = 0;
    // The index pairs each case with one non-finite value in turn: NaN for the pillar, infinity
    // for the wall and minus infinity for the label.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        // The editor is first shown with a finite value, so the spin box holds that number when
        // the non-finite value arrives. In the label's case, the typed 5 then equals what the box
        // already held.
        c.set(c.shownBefore);
        editorShowing(c.typeId);
        // Set directly on the entity, then shown again below so that the field picks up the
        // non-finite value.
        c.set(notFinite[i]);
        time += 10;
        at(time);
        // Taken after the non-finite value is in the plan, so that the later undo must return to
        // it.
        const std::string before = plan();
        changes = 0;
        QWidget* editor = editorShowing(c.typeId);
        auto* field = child(editor, c.field);
        EXPECT_EQ(field->text().toStdString(), c.shown);

        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        // Return and both arrows are tried; none of them may turn the shown text into a number or
        // write one.
        QTest::keyClick(field, Qt::Key_Up);
        QTest::keyClick(field, Qt::Key_Down);
        field->clearFocus();
        EXPECT_EQ(field->text().toStdString(), c.shown);
        expectPlan(before, std::string(c.name) + ": Enter, arrows and leaving write nothing");
        // The stored value must still not be finite, checked separately from the text comparison.
        EXPECT_FALSE(std::isfinite(c.stored()));
        EXPECT_EQ(undoSteps(), 0u);
        EXPECT_EQ(changes, 0);

        field->setFocus();
        // The typed value replaces the text, and leaving the field writes it as one undo step.
        typeInto(field, QString::fromLatin1(c.typed));
        field->clearFocus();
        EXPECT_NEAR(c.stored(), c.written, 1e-6) << "a typed value is written when the field is left";
        EXPECT_EQ(undoSteps(), 1u);
        // Undo brings the non-finite value back, as the plan text comparison shows.
        commands()->undo();
        expectPlan(before, std::string(c.name) + ": undone");
        commands()->clear();
    }
}

} // namespace
