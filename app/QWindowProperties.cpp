/*
 * Connects the three spin boxes of a window's property panel to the selected window. setEntity
 * shows the width, the position along the wall and the offset in millimetres with signals blocked.
 * Each value change turns the shown millimetres back into model units and records the setter call
 * as one undoable property change. With no window set, every handler returns at once.
 */
#include "app/QWindowProperties.h"

#include "app/EditorUnits.h"
#include "app/SignalBlocker.h"
#include "model/HomeWindow.h"
#include "model/PropertyModifyCommand.h"

QWindowProperties::QWindowProperties(QWidget* parent)
    : QFrame(parent)
{
    ui.setupUi(this);
    connect(ui._spWidth, &QDoubleSpinBox::valueChanged, this, &QWindowProperties::onWidthChange);
    connect(ui._spPosition, &QDoubleSpinBox::valueChanged, this, &QWindowProperties::onPositionChange);
    connect(ui._spOffset, &QDoubleSpinBox::valueChanged, this, &QWindowProperties::onOffsetChange);
}

void QWindowProperties::setEntity(HomeEntityBase* entity)
{
    // Nothing checks the type here: the caller passes a window or null, and on null the boxes keep
    // the values they last showed.
    m_window.reset(static_cast<HomeWindow*>(entity));
    if (!m_window)
        return;
    // Blocking stops showStored from firing valueChanged, which would otherwise record changes the
    // user never made.
    SignalBlocker blocker(ui._spWidth, ui._spPosition, ui._spOffset);
    ui._spWidth->showStored(toMillimetres(m_window->width()));
    ui._spPosition->showStored(toMillimetres(m_window->positionAlongWall()));
    ui._spOffset->showStored(toMillimetres(m_window->offset()));
}

void QWindowProperties::onWidthChange()
{
    // Comparing against the window's stored value in millimetres skips an edit that only repeats
    // it, so no empty undo step is recorded.
    if (!m_window || ui._spWidth->showsValue(toMillimetres(m_window->width())))
        return;
    HomeWindow* window = m_window.get();
    const float width = fromMillimetres(ui._spWidth->value());
    PropertyModifyCommand::record(window, "width", [=] { window->setWidth(width); });
}

void QWindowProperties::onPositionChange()
{
    if (!m_window || ui._spPosition->showsValue(toMillimetres(m_window->positionAlongWall())))
        return;
    HomeWindow* window = m_window.get();
    // The command captures the value positionWithinWall returns for the typed position, not the
    // raw typed number.
    const float position = window->positionWithinWall(fromMillimetres(ui._spPosition->value()));
    PropertyModifyCommand::record(window, "position", [=] { window->setPosition(position); });
}

void QWindowProperties::onOffsetChange()
{
    if (!m_window || ui._spOffset->showsValue(toMillimetres(m_window->offset())))
        return;
    HomeWindow* window = m_window.get();
    const float offset = fromMillimetres(ui._spOffset->value());
    PropertyModifyCommand::record(window, "offset", [=] { window->setOffset(offset); });
}
