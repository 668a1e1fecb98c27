#pragma once

#include "app/IPropertyWidget.h"
#include "model/EntityPointer.h"
#include "ui_QWindowProperties.h"

#include <QFrame>

class HomeWindow;

// Edits a window's width and position along its wall, and how far a bay window
// reaches out of the wall, in millimetres.
class QWindowProperties : public QFrame, public IPropertyWidget
{
    Q_OBJECT

public:
    explicit QWindowProperties(QWidget* parent = nullptr);

    void setEntity(HomeEntityBase* entity) override;

    Ui_QWindowProperties ui;

public slots:
    void onWidthChange();
    void onPositionChange();
    void onOffsetChange();

private:
    EntityPointer<HomeWindow> m_window;
};
