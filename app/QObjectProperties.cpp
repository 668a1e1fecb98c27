/*
 * Shows a furniture object's position, size and rotation in number fields and records each edit as
 * a property command. Signals are blocked while setEntity fills the fields. Each slot first
 * returns when its field already shows the stored value. Size edits become scale factors against
 * the symbol's extent.
 */
#include "app/QObjectProperties.h"

#include "app/EditorUnits.h"
#include "app/SignalBlocker.h"
#include "model/HomeObject.h"
#include "model/PlanSymbol.h"
#include "model/PropertyModifyCommand.h"

QObjectProperties::QObjectProperties(QWidget* parent)
    : QFrame(parent)
{
    ui.setupUi(this);
    connect(ui._spPositionX, &QDoubleSpinBox::valueChanged, this, &QObjectProperties::onPositionChange);
    connect(ui._spPositionY, &QDoubleSpinBox::valueChanged, this, &QObjectProperties::onPositionChange);
    connect(ui._spHeight, &QDoubleSpinBox::valueChanged, this, &QObjectProperties::onSizeChange);
    connect(ui._spWidth, &QDoubleSpinBox::valueChanged, this, &QObjectProperties::onSizeChange);
    connect(ui._spRotate, &QDoubleSpinBox::valueChanged, this, &QObjectProperties::onRotateChange);
}

void QObjectProperties::setEntity(HomeEntityBase* entity)
{
    // The caller passes a HomeObject or null; null keeps the fields as they were.
    m_object.reset(static_cast<HomeObject*>(entity));
    if (!m_object)
        return;
    SignalBlocker blocker(ui._spHeight, ui._spWidth, ui._spPositionX, ui._spPositionY, ui._spRotate);
    showMillimetres(m_object->position(), ui._spPositionX, ui._spPositionY);
    showMillimetres(m_object->size(), ui._spWidth, ui._spHeight);
    // A drawing without extent on an axis cannot be sized along it.
    ui._spWidth->setEnabled(m_object->canResizeAlong(ResizeAxis::Width));
    // The height field sizes the depth axis.
    ui._spHeight->setEnabled(m_object->canResizeAlong(ResizeAxis::Depth));
    ui._spRotate->showStored(m_object->rotation());
}

void QObjectProperties::onPositionChange()
{
    if (!m_object || showsEditedAxis(m_object->position(), sender(), ui._spPositionX, ui._spPositionY))
        return;
    const Vec2 p = withEditedAxis(m_object->position(), sender(), ui._spPositionX, ui._spPositionY);
    HomeObject* object = m_object.get();
    // The lambda copies the pointer and the point, so the command can run later.
    PropertyModifyCommand::record(object, "position", [=] { object->setPosition(p); });
}

void QObjectProperties::onSizeChange()
{
    if (!m_object || showsEditedAxis(m_object->size(), sender(), ui._spWidth, ui._spHeight))
        return;
    // Any sender other than the width field is taken as the height field, which is the depth axis.
    const bool alongX = sender() == ui._spWidth;
    // Such a field is disabled; should a value reach it all the same, it shows the size
    // the object keeps.
    if (!m_object->canResizeAlong(alongX ? ResizeAxis::Width : ResizeAxis::Depth)) {
        showMillimetres(m_object->size(), ui._spWidth, ui._spHeight);
        return;
    }
    const Vec2 natural = naturalSize();
    const float extent = alongX ? natural.x : natural.y;
    const double typed = (alongX ? ui._spWidth : ui._spHeight)->value();
    Vec2 scale = m_object->scale();
    (alongX ? scale.x : scale.y) = float(typed / double(extent));
    HomeObject* object = m_object.get();
    PropertyModifyCommand::record(object, "scale", [=] { object->setScale(scale); });
}

Vec2 QObjectProperties::naturalSize() const
{
    // An object without a symbol is sized by its scale, as if its drawing were a metre
    // square.
    const PlanSymbol* symbol = m_object->symbol();
    return symbol ? symbol->extent() : Vec2(1000, 1000);
}

void QObjectProperties::onRotateChange()
{
    // Rotation is compared in degrees as stored, with no unit conversion.
    if (!m_object || ui._spRotate->showsValue(m_object->rotation()))
        return;
    HomeObject* object = m_object.get();
    // The angle is read before the lambda is made, so the command keeps the value of this edit.
    const float angle = float(ui._spRotate->value());
    PropertyModifyCommand::record(object, "rotate", [=] { object->setRotation(angle); });
}
