#pragma once

#include "model/Vec2.h"

class QNumberField;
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

// Shows a point or a size in its x and y fields, in millimetres.
void showMillimetres(Vec2 metres, QNumberField* xField, QNumberField* yField);
// The value with only the axis of the field that sent the edit taken from that field.
Vec2 withEditedAxis(Vec2 metres, const QObject* sender, const QNumberField* xField, const QNumberField* yField);
// True when the field that sent the edit shows the value's axis, in millimetres: the spin
// box tells its value again on Enter, and a stored value may have more digits than the
// field shows; neither is an edit.
bool showsEditedAxis(Vec2 metres, const QObject* sender, const QNumberField* xField, const QNumberField* yField);
