#include "app/EditorUnits.h"

#include <QDoubleSpinBox>

void showMillimetres(Vec2 metres, QDoubleSpinBox* xField, QDoubleSpinBox* yField)
{
    xField->setValue(toMillimetres(metres.x));
    yField->setValue(toMillimetres(metres.y));
}

Vec2 withEditedAxis(Vec2 metres, const QObject* sender, const QDoubleSpinBox* xField, const QDoubleSpinBox* yField)
{
    if (sender == xField)
        metres.x = fromMillimetres(xField->value());
    else
        metres.y = fromMillimetres(yField->value());
    return metres;
}
