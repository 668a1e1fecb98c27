#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;

// Runs a function object on a button's click; a child of the button it serves.
class QClickBinder : public QObject
{
    Q_OBJECT

public:
    explicit QClickBinder(QObject* parent) : QObject(parent) {}

    std::function<void()> action;

public slots:
    void onClick();
};

void bindClick(QAbstractButton* button, std::function<void()> action);
