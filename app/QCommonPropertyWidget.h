#pragma once

#include "ui_QCommonPropertyWidget.h"

#include <QWidget>

// The shell of a generic form over a registered class's properties (a developer's aid).
class QCommonPropertyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QCommonPropertyWidget(QWidget* parent = nullptr);

    Ui_QCommonPropertyWidget ui;
};

// Developer entry: shows the widget over a TestPropEntity and runs its own event loop.
int runPropertyWidgetTest(int argc, char* argv[]);
