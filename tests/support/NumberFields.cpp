/*
 * Holds the number fields expected in each property editor, with the range each must reach. It
 * checks an editor against its row: the field count, each field's minimum and maximum, and that
 * shown values fit the field's line edit uncut at its font.
 */
#include "support/NumberFields.h"

#include "app/QNumberField.h"
#include "model/EntityBase.h"

#include <QDoubleSpinBox>
#include <QLineEdit>

#include <gtest/gtest.h>

const std::vector<EditorNumberFields>& editorNumberFields()
{
    // Each row gives the editor name, the entity type id, and every field's object name, minimum
    // and maximum.
    static const std::vector<EditorNumberFields> editors = {
        {"wall", TypeHomeWall, {{"_spThickness", 0, 1000}, {"_spLength", 20, 99999}, {"_spOffset", -9999, 9999}}},
        {"door", TypeHomeDoor, {{"_spWidth", 0, 9999}, {"_spPosition", 0, 99999}}},
        // The position reaches as far as the door's: a wall may be 99,999 mm long.
        {"window", TypeHomeWindow, {{"_spWidth", 0, 9999}, {"_spPosition", 0, 99999}, {"_spOffset", -9999, 9999}}},
        {"object", TypeHomeObject,
         {{"_spWidth", 0, 99999}, {"_spHeight", 0, 99999}, {"_spPositionX", -99999, 99999},
          {"_spPositionY", -99999, 99999}, {"_spRotate", 0, 360}}},
        {"pillar", TypeHomePillar,
         {{"_spWidth", 0, 99999}, {"_spHeight", 0, 99999}, {"_spPositionX", -99999, 99999},
          {"_spPositionY", -99999, 99999}}},
        {"text", TypeHomeText,
         {{"_spRotate", 0, 360}, {"_spPositionX", -99999, 99999}, {"_spPositionY", -99999, 99999},
          {"_spSize", 0, 9999}}},
    };
    return editors;
}

void expectFieldsShowTheirValuesWhole(QWidget* editor, const EditorNumberFields& table)
{
    // Polishing first, so the sizes and fonts read below are the styled ones.
    editor->ensurePolished();
    // Counting every QDoubleSpinBox child catches a field the table omits; the loop below only
    // finds the listed ones by name.
    EXPECT_EQ(editor->findChildren<QDoubleSpinBox*>().size(), qsizetype(table.fields.size()))
        << table.name << ": a number field the table does not list";
    for (const NumberField& field : table.fields) {
        auto* spin = editor->findChild<QNumberField*>(QLatin1String(field.name));
        ASSERT_NE(spin, nullptr) << table.name << " " << field.name;
        // Compared exactly, so the table must match the editor's range to the last digit.
        EXPECT_EQ(spin->ownMinimum(), field.minimum) << table.name << " " << field.name;
        EXPECT_EQ(spin->ownMaximum(), field.maximum) << table.name << " " << field.name;
        auto* line = spin->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->ensurePolished();
        // The line edit keeps 2 pixels on each side and the cursor's pixel after the text.
        const int room = line->contentsRect().width() - 2 * 2 - 1;
        // largestValueShownWhole lies below every minimum in the table, so it tests a value shown
        // outside the range.
        for (double value : {field.minimum, field.maximum, largestValueShownWhole}) {
            spin->showStored(value);
            const QString shown = line->text();
            EXPECT_EQ(shown, spin->textFromValue(value)) << table.name << " " << field.name << " shows another value";
            // The text is measured at the line edit's own font, the one it is drawn with.
            EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), room)
                << table.name << " " << field.name << " cuts " << qPrintable(shown) << " in "
                << qPrintable(line->font().toString());
        }
    }
}
