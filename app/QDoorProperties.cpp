/*
 * Shows a door's values in the form and turns each edit into a recorded property command.
 * setEntity fills the fields with their signals blocked. Each slot then returns early when its
 * field already shows the stored value, so only a real edit is recorded.
 */
#include "app/QDoorProperties.h"

#include "app/EditorUnits.h"
#include "app/SignalBlocker.h"
#include "model/HomeDoor.h"
#include "model/PropertyModifyCommand.h"

namespace {
// The number of radio buttons in kindButton, one for each door kind.
const int doorKinds = 4;
}

QDoorProperties::QDoorProperties(QWidget* parent)
    : QFrame(parent)
{
    ui.setupUi(this);
    connect(ui._btnOpenDirection, &QPushButton::clicked, this, &QDoorProperties::onSwitchDoorOpen);
    for (int kind = 0; kind < doorKinds; ++kind)
        connect(kindButton(kind), &QRadioButton::clicked, this, &QDoorProperties::onDoorTypeClick);
    connect(ui._spPosition, &QDoubleSpinBox::valueChanged, this, &QDoorProperties::onDoorPositionChange);
    connect(ui._spWidth, &QDoubleSpinBox::valueChanged, this, &QDoorProperties::onDoorWidthChange);
}

QRadioButton* QDoorProperties::kindButton(int kind) const
{
    QRadioButton* const buttons[doorKinds] = {ui._rdNormal, ui._rdDouble, ui._rdDoubleSlide, ui._rdSingleSlide};
    return kind >= 0 && kind < doorKinds ? buttons[kind] : nullptr;
}

void QDoorProperties::setEntity(HomeEntityBase* entity)
{
    // The caller passes a door or null; null leaves the fields as they were.
    m_door.reset(static_cast<HomeDoor*>(entity));
    if (!m_door)
        return;
    SignalBlocker blocker(ui._spWidth, ui._spPosition, ui._rdDouble, ui._rdDoubleSlide, ui._rdNormal,
                          ui._rdSingleSlide);
    ui._spWidth->showStored(toMillimetres(m_door->width()));
    ui._spPosition->showStored(toMillimetres(m_door->positionAlongWall()));
    // A door kind outside 0 to 3 checks no button.
    if (QRadioButton* button = kindButton(m_door->doorType()))
        button->setChecked(true);
}

void QDoorProperties::onDoorWidthChange()
{
    if (!m_door || ui._spWidth->showsValue(toMillimetres(m_door->width())))
        return;
    const float width = fromMillimetres(ui._spWidth->value());
    HomeDoor* door = m_door.get();
    // The lambda copies the door pointer and the width, so the command can run after this slot has
    // returned.
    PropertyModifyCommand::record(door, "width", [=] { door->setWidth(width); });
}

void QDoorProperties::onDoorPositionChange()
{
    if (!m_door || ui._spPosition->showsValue(toMillimetres(m_door->positionAlongWall())))
        return;
    HomeDoor* door = m_door.get();
    const float position = door->positionWithinWall(fromMillimetres(ui._spPosition->value()));
    PropertyModifyCommand::record(door, "position", [=] { door->setPosition(position); });
}

void QDoorProperties::onSwitchDoorOpen()
{
    if (!m_door)
        return;
    HomeDoor* door = m_door.get();
    // There is no comparison here: each click records one step.
    PropertyModifyCommand::record(door, "openType", [=] { door->nextOpenType(); });
}

void QDoorProperties::onDoorTypeClick()
{
    if (!m_door)
        return;
    for (int kind = 0; kind < doorKinds; ++kind) {
        // The first checked button gives the kind; when none is checked, nothing is recorded.
        if (kindButton(kind)->isChecked()) {
            HomeDoor* door = m_door.get();
            PropertyModifyCommand::record(door, "doorType", [=] { door->setDoorType(kind); });
            return;
        }
    }
}
