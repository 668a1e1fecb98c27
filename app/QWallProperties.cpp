/*
 * Edits a wall's length, thickness, offset and heavy flag through its form, and shows its
 * direction. setEntity refills the fields with their signals held back. Each later field edit is
 * converted from millimetres and recorded as a named property command; it is skipped when the
 * field already shows the stored value. A length edit moves the second end along the running
 * direction, and an instance hook reapplies the attachment state after heavy or thickness changes.
 */
#include "app/QWallProperties.h"

#include "app/EditorUnits.h"
#include "app/SignalBlocker.h"
#include "model/HomeWall.h"
#include "model/PropertyModifyCommand.h"
#include "model/UiText.h"

namespace {

// Where the wall runs from its first end; for ends that coincide, the axis of an
// upright wall, and none (zero) for a free one.
Vec2 runningDirection(const HomeWall& wall)
{
    Vec2 d = wall.position2() - wall.position1();
    // Only a positive length from normalize leaves d as a unit vector; ends (0,0) and (0,4) give
    // (0,1).
    if (d.normalize() > 0.0f)
        return d;
    if (wall.isHorizontal())
        return Vec2(1, 0);
    if (wall.isVertical())
        return Vec2(0, 1);
    return Vec2();
}

double lengthInMillimetres(const HomeWall& wall)
{
    return toMillimetres((wall.position2() - wall.position1()).length());
}

} // namespace

QWallProperties::QWallProperties(QWidget* parent)
    : QFrame(parent)
{
    ui.setupUi(this);
    ui._lbFreeForbit->hide();
    connect(ui._spLength, &QDoubleSpinBox::valueChanged, this, &QWallProperties::onLengthChange);
    connect(ui._spThickness, &QDoubleSpinBox::valueChanged, this, &QWallProperties::onThicknessChange);
    connect(ui._spOffset, &QDoubleSpinBox::valueChanged, this, &QWallProperties::onOffsetChange);
    connect(ui._chIsHeavy, &QCheckBox::stateChanged, this, &QWallProperties::onHeavyChange);
    m_undoHook.connectSafe(propertyChanged, this, &QWallProperties::onPropertyChanged);
}

void QWallProperties::setEntity(HomeEntityBase* entity)
{
    m_wall.reset(static_cast<HomeWall*>(entity));
    if (!m_wall)
        return;
    SignalBlocker blocker(ui._spLength, ui._spThickness, ui._chIsHeavy, ui._spOffset);
    // The length box and the free-angle label are reset first, so a previous free wall's state
    // does not carry over.
    ui._spLength->setEnabled(true);
    ui._lbFreeForbit->hide();
    switch (m_wall->direction()) {
    case HomeWall::Horizontal: ui._lbDirection->setText(UiText::directionHorizontal()); break;
    case HomeWall::Vertical: ui._lbDirection->setText(UiText::directionVertical()); break;
    case HomeWall::FreeAngle:
        ui._lbDirection->setText(UiText::directionFree());
        ui._lbFreeForbit->show();
        ui._spLength->setEnabled(false);
        break;
    default: break;
    }
    ui._spThickness->showStored(toMillimetres(m_wall->thickness()));
    // The length is derived from the two ends, not stored.
    ui._spLength->showStored(lengthInMillimetres(*m_wall.get()));
    ui._chIsHeavy->setChecked(m_wall->isHeavy());
    ui._spOffset->showStored(toMillimetres(m_wall->offset()));
}

void QWallProperties::onThicknessChange()
{
    if (!m_wall || ui._spThickness->showsValue(toMillimetres(m_wall->thickness())))
        return;
    const float thickness = fromMillimetres(ui._spThickness->value());
    HomeWall* wall = m_wall.get();
    PropertyModifyCommand::record(wall, "thickness", [=] { wall->setThickness(thickness); });
}

void QWallProperties::onLengthChange()
{
    if (!m_wall || ui._spLength->showsValue(lengthInMillimetres(*m_wall.get())))
        return;
    const Vec2 direction = runningDirection(*m_wall.get());
    // A free wall whose ends coincide has no direction to grow along.
    if (direction == Vec2())
        return;
    // Example: with the first end at (0,0), direction (1,0) and 2500 in the box, the second end
    // goes to (fromMillimetres(2500), 0); the first end stays put.
    const Vec2 end = m_wall->position1() + direction * fromMillimetres(ui._spLength->value());
    HomeWall* wall = m_wall.get();
    PropertyModifyCommand::record(wall, "position2", [=] {
        wall->setPosition2(end);
        // Runs inside the recorded action, together with setting the new end.
        wall->updateLinksAt(nullptr, HomeWall::FinishEnd);
    });
}

void QWallProperties::onHeavyChange(int state)
{
    if (!m_wall)
        return;
    HomeWall* wall = m_wall.get();
    // The state is copied into the action; a partly checked box counts as not heavy.
    PropertyModifyCommand::record(wall, "isHeavy", [=] { wall->setIsHeavy(state == Qt::Checked); });
}

void QWallProperties::onOffsetChange()
{
    if (!m_wall || ui._spOffset->showsValue(toMillimetres(m_wall->offset())))
        return;
    const float offset = fromMillimetres(ui._spOffset->value());
    HomeWall* wall = m_wall.get();
    PropertyModifyCommand::record(wall, "offset", [=] { wall->setOffset(offset); });
}

void QWallProperties::onPropertyChanged(EntityBase* entity, std::string& name)
{
    if (entity->typeId() != TypeHomeWall)
        return;
    // Any other property name is ignored.
    if (name == "isHeavy" || name == "thickness")
        static_cast<HomeWall*>(entity)->reapplyAttachmentState();
}
