/*
 * Moves a two-axis value between model metres and a pair of millimetre number fields, telling the
 * edited axis by comparing the sender with the x field.
 */
#include "app/EditorUnits.h"

#include "app/QNumberField.h"

void showMillimetres(Vec2 metres, QNumberField* xField, QNumberField* yField)
{
    xField->showStored(toMillimetres(metres.x));
    yField->showStored(toMillimetres(metres.y));
}

Vec2 withEditedAxis(Vec2 metres, const QObject* sender, const QNumberField* xField, const QNumberField* yField)
{
    // Any sender other than the x field is treated as the y field.
    if (sender == xField)
        metres.x = fromMillimetres(xField->value());
    else
        metres.y = fromMillimetres(yField->value());
    return metres;
}

bool showsEditedAxis(Vec2 metres, const QObject* sender, const QNumberField* xField, const QNumberField* yField)
{
    return sender == xField ? xField->showsValue(toMillimetres(metres.x)) : yField->showsValue(toMillimetres(metres.y));
}
