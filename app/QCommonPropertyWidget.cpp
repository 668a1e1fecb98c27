/*
 * Builds the generated form and, for developers, runs it in an application of its own with a test
 * entity.
 */
#include "app/QCommonPropertyWidget.h"

#include "app/TestPropEntity.h"

#include <QApplication>

QCommonPropertyWidget::QCommonPropertyWidget(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
}

int runPropertyWidgetTest(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommonPropertyWidget widget;
    widget.show();
    auto* entity = new TestPropEntity();
    // Walks the definitions; no control is made for them yet.
    for (const PropertyDefinition& property : entity->classDefinition()->properties)
        (void)property;
    const int result = app.exec();
    // The entity is destroyed only after the event loop has returned.
    entity->destroy();
    return result;
}
