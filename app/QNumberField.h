#pragma once

#include <QDoubleSpinBox>

// A number field of the property editors. It shows any stored value whole and steps from
// it: a drag or a file may leave a value beyond what a person may type (a wall dragged to
// 124 m), and a field that showed it clamped would write the clamped value on the next
// arrow click. Its range widens to take the value it shows; typed values keep to the
// range the form gave it.
class QNumberField : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit QNumberField(QWidget* parent = nullptr);

    // The range the form gave the field.
    double ownMinimum() const { return m_ownRangeKept ? m_ownMinimum : minimum(); }
    double ownMaximum() const { return m_ownRangeKept ? m_ownMaximum : maximum(); }

    // True when the field shows the value, as rounded to its decimals.
    bool showsValue(double value) const;
    // Shows a stored value, telling nothing: its own range widened to take the value,
    // and the value unless the field shows it already (writing it again would rewrite
    // what the person is typing, "1." as "1.0", and move the cursor).
    void showStored(double value);

    QValidator::State validate(QString& text, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    void keepOwnRange();
    // A value that is not finite is shown as its text ("nan", "inf"), which no range
    // holds: the field tells no value and takes no step until the person types one.
    void showNotFinite(double value);
    void onTextEdited();
    void onEditingFinished();

    bool m_showsNotFinite = false;
    // Typed over a value that is not finite, and not yet told.
    bool m_typedOverNotFinite = false;

    bool m_ownRangeKept = false;
    double m_ownMinimum = 0.0;
    double m_ownMaximum = 0.0;
};
