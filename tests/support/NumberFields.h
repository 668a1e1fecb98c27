#pragma once

#include <vector>

class QWidget;

// The number fields of the six property editors and the range each must reach.
struct NumberField
{
    const char* name;
    double minimum, maximum;
};

struct EditorNumberFields
{
    const char* name;
    int typeId;
    std::vector<NumberField> fields;
};

const std::vector<EditorNumberFields>& editorNumberFields();

// A stored value beyond a field's range is shown as it is: a kilometre from the origin,
// ten times as far as a person may type, still fits every field whole.
constexpr double largestValueShownWhole = -999999;

// Each field of the editor has its range and shows both ends of it whole at the font it
// is drawn with, and a stored value as far out as largestValueShownWhole too, which stays
// shown for a picture. Values are shown as the editor's fill shows them, telling nothing.
void expectFieldsShowTheirValuesWhole(QWidget* editor, const EditorNumberFields& table);
