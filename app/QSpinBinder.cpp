/*
 * Ties a spin box's valueChanged to a stored function object through a QSpinBinder parented to
 * that box, so Qt deletes the binder and its function with the box.
 */
#include "app/QSpinBinder.h"

#include <QDoubleSpinBox>

void QSpinBinder::onValueChange(double value)
{
    if (valueCallback)
        valueCallback(value);
}

// Drops the value, for callers that read the widgets themselves.
void QSpinBinder::onValueChange1(double)
{
    if (changedCallback)
        changedCallback();
}

void bindSpin(QDoubleSpinBox* spinBox, std::function<void(double)> callback)
{
    auto* binder = new QSpinBinder(spinBox);
    QObject::connect(spinBox, &QDoubleSpinBox::valueChanged, binder, &QSpinBinder::onValueChange);
    binder->valueCallback = std::move(callback);
}

void bindSpinChanged(QDoubleSpinBox* spinBox, std::function<void()> callback)
{
    auto* binder = new QSpinBinder(spinBox);
    QObject::connect(spinBox, &QDoubleSpinBox::valueChanged, binder, &QSpinBinder::onValueChange1);
    binder->changedCallback = std::move(callback);
}
