#pragma once

#include "app/IPropertyWidget.h"
#include "model/EntityPointer.h"
#include "ui_QDoorProperties.h"

#include <QFrame>

class HomeDoor;

// Edits a door's width and position along its wall in millimetres, its kind, and
// steps its opening side one click at a time.
class QDoorProperties : public QFrame, public IPropertyWidget
{
    Q_OBJECT

public:
    explicit QDoorProperties(QWidget* parent = nullptr);

    void setEntity(HomeEntityBase* entity) override;

    Ui_QDoorProperties ui;

public slots:
    void onDoorWidthChange();
    void onDoorPositionChange();
    void onSwitchDoorOpen();
    void onDoorTypeClick();

private:
    // Indexed by the door kind (HomeDoor::doorType).
    QRadioButton* kindButton(int kind) const;

    EntityPointer<HomeDoor> m_door;
};
