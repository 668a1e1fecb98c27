#include "app/EditorUnits.h"

#include <QDoubleSpinBox>

bool showsValue(const QDoubleSpinBox* field, double value)
{
    return field->textFromValue(field->value()) == field->textFromValue(value);
}

void showValue(QDoubleSpinBox* field, double value)
{
    if (!showsValue(field, value))
        field->setValue(value);
}

void showMillimetres(Vec2 metres, QDoubleSpinBox* xField, QDoubleSpinBox* yField)
{
    showValue(xField, toMillimetres(metres.x));
    showValue(yField, toMillimetres(metres.y));
}

bool showsEditedAxis(Vec2 metres, const QObject* sender, const QDoubleSpinBox* xField, const QDoubleSpinBox* yField)
{
    return sender == xField ? showsValue(xField, toMillimetres(metres.x)) : showsValue(yField, toMillimetres(metres.y));
}

Vec2 withEditedAxis(Vec2 metres, const QObject* sender, const QDoubleSpinBox* xField, const QDoubleSpinBox* yField)
{
    if (sender == xField)
        metres.x = fromMillimetres(xField->value());
    else
        metres.y = fromMillimetres(yField->value());
    return metres;
}
