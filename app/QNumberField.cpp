#include "app/QNumberField.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

bool QNumberField::showsValue(double value) const
{
    return textFromValue(this->value()) == textFromValue(value);
}

void QNumberField::showStored(double value)
{
    keepOwnRange();
    const QSignalBlocker blocker(this);
    if (std::isfinite(value)) {
        // While the person works in the field its range only grows: a change of range
        // stops an arrow that is held down.
        const bool inUse = hasFocus();
        const double low = std::min(inUse ? minimum() : m_ownMinimum, value);
        const double high = std::max(inUse ? maximum() : m_ownMaximum, value);
        if (textFromValue(low) != textFromValue(minimum()) || textFromValue(high) != textFromValue(maximum()))
            setRange(low, high);
    }
    if (!showsValue(value))
        setValue(value);
}

QValidator::State QNumberField::validate(QString& text, int& pos) const
{
    const QValidator::State state = QDoubleSpinBox::validate(text, pos);
    if (state != QValidator::Acceptable)
        return state;
    const double typed = valueFromText(text);
    if (typed >= ownMinimum() && typed <= ownMaximum())
        return state;
    // As the spin box does at its own ends: further digits only take a value further past
    // the end away from zero; the other end may still be reached.
    const bool pastForGood = typed > ownMaximum() ? typed >= 0.0 : typed < 0.0;
    return pastForGood ? QValidator::Invalid : QValidator::Intermediate;
}

void QNumberField::keepOwnRange()
{
    if (m_ownRangeKept)
        return;
    m_ownMinimum = minimum();
    m_ownMaximum = maximum();
    m_ownRangeKept = true;
}
