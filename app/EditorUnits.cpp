#include "app/EditorUnits.h"

#include <QDoubleSpinBox>

void showValue(QDoubleSpinBox* field, double value)
{
    if (field->textFromValue(field->value()) != field->textFromValue(value))
        field->setValue(value);
}

void showMillimetres(Vec2 metres, QDoubleSpinBox* xField, QDoubleSpinBox* yField)
{
    showValue(xField, toMillimetres(metres.x));
    showValue(yField, toMillimetres(metres.y));
}

Vec2 withEditedAxis(Vec2 metres, const QObject* sender, const QDoubleSpinBox* xField, const QDoubleSpinBox* yField)
{
    if (sender == xField)
        metres.x = fromMillimetres(xField->value());
    else
        metres.y = fromMillimetres(yField->value());
    return metres;
}
