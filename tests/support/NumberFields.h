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

// Each field of the editor has its range and shows both ends of it whole at the font it
// is drawn with; the longer end stays shown for a picture. Values are set without
// telling the editor.
void expectFieldsShowTheirValuesWhole(QWidget* editor, const EditorNumberFields& table);
