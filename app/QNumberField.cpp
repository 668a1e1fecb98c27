#include "app/QNumberField.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

QNumberField::QNumberField(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    // Made before any editor connects, so that its slots hear a value the field has taken.
    connect(lineEdit(), &QLineEdit::textEdited, this, &QNumberField::onTextEdited);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] {
        m_showsNotFinite = false;
        m_typedOverNotFinite = false;
    });
    connect(this, &QAbstractSpinBox::editingFinished, this, &QNumberField::onEditingFinished);
}

bool QNumberField::showsValue(double value) const
{
    return textFromValue(this->value()) == textFromValue(value);
}

void QNumberField::showStored(double value)
{
    keepOwnRange();
    const QSignalBlocker blocker(this);
    if (!std::isfinite(value)) {
        showNotFinite(value);
        return;
    }
    // While the person works in the field its range only grows: a change of range
    // stops an arrow that is held down.
    const bool inUse = hasFocus();
    const double low = std::min(inUse ? minimum() : m_ownMinimum, value);
    const double high = std::max(inUse ? maximum() : m_ownMaximum, value);
    if (textFromValue(low) != textFromValue(minimum()) || textFromValue(high) != textFromValue(maximum()))
        setRange(low, high);
    const bool showedNotFinite = m_showsNotFinite;
    m_showsNotFinite = false;
    m_typedOverNotFinite = false;
    if (showedNotFinite || !showsValue(value))
        setValue(value);
}

void QNumberField::showNotFinite(double value)
{
    m_showsNotFinite = true;
    m_typedOverNotFinite = false;
    // A cleared spin box tells nothing on Enter or when it is left, and keeps its text.
    clear();
    lineEdit()->setText(textFromValue(value));
}

QAbstractSpinBox::StepEnabled QNumberField::stepEnabled() const
{
    return m_showsNotFinite ? StepNone : QDoubleSpinBox::stepEnabled();
}

void QNumberField::onTextEdited()
{
    if (!m_showsNotFinite)
        return;
    m_showsNotFinite = false;
    m_typedOverNotFinite = true;
}

// A typed value equal to the one the field held before the value that is not finite
// changed nothing the spin box knows of, so it told nothing: it is told on leaving.
void QNumberField::onEditingFinished()
{
    if (!m_typedOverNotFinite || !hasAcceptableInput())
        return;
    m_typedOverNotFinite = false;
    Q_EMIT valueChanged(value());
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
