#pragma once

#include <QObject>

#include <functional>

class QDoubleSpinBox;

// Runs a function object on a spin box's value change; a child of the spin box.
class QSpinBinder : public QObject
{
    Q_OBJECT

public:
    explicit QSpinBinder(QObject* parent) : QObject(parent) {}

    std::function<void(double)> valueCallback;
    std::function<void()> changedCallback;

public slots:
    void onValueChange(double value);
    void onValueChange1(double);
};

void bindSpin(QDoubleSpinBox* spinBox, std::function<void(double)> callback);
void bindSpinChanged(QDoubleSpinBox* spinBox, std::function<void()> callback);
