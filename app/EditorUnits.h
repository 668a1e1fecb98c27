#pragma once

#include "model/Vec2.h"

class QDoubleSpinBox;
class QObject;

// Editors show model metres as millimetres; a typed length goes back through double.
inline double toMillimetres(float metres)
{
    return double(metres) * 1000.0;
}

inline float fromMillimetres(double millimetres)
{
    return float(millimetres * 0.001);
}

// True when the field shows the value, as rounded to its decimals. The spin box tells its
// value again on Enter, and a stored value may have more digits than the field shows:
// neither is an edit.
bool showsValue(const QDoubleSpinBox* field, double value);
// Shows the value unless the field already shows it: writing the same value again would
// rewrite what the person is typing into it ("1." as "1.0") and move the cursor.
void showValue(QDoubleSpinBox* field, double value);
// Shows a point or a size in its x and y fields, in millimetres.
void showMillimetres(Vec2 metres, QDoubleSpinBox* xField, QDoubleSpinBox* yField);
// The value with only the axis of the field that sent the edit taken from that field.
Vec2 withEditedAxis(Vec2 metres, const QObject* sender, const QDoubleSpinBox* xField, const QDoubleSpinBox* yField);
// True when the field that sent the edit shows the value's axis, in millimetres.
bool showsEditedAxis(Vec2 metres, const QObject* sender, const QDoubleSpinBox* xField, const QDoubleSpinBox* yField);
