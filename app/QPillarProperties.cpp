#include "app/QPillarProperties.h"

#include "app/EditorUnits.h"
#include "app/SignalBlocker.h"
#include "model/HomePillar.h"
#include "model/PropertyModifyCommand.h"

QPillarProperties::QPillarProperties(QWidget* parent)
    : QFrame(parent)
{
    ui.setupUi(this);
    connect(ui._spPositionX, &QDoubleSpinBox::valueChanged, this, &QPillarProperties::onPositionChange);
    connect(ui._spPositionY, &QDoubleSpinBox::valueChanged, this, &QPillarProperties::onPositionChange);
    connect(ui._spHeight, &QDoubleSpinBox::valueChanged, this, &QPillarProperties::onSizeChange);
    connect(ui._spWidth, &QDoubleSpinBox::valueChanged, this, &QPillarProperties::onSizeChange);
}

void QPillarProperties::setEntity(HomeEntityBase* entity)
{
    m_pillar.set(static_cast<HomePillar*>(entity));
    if (!m_pillar)
        return;
    SignalBlocker blocker(ui._spHeight, ui._spWidth, ui._spPositionX, ui._spPositionY);
    const Vec2 position = m_pillar->position();
    ui._spPositionX->setValue(toMillimetres(position.x));
    ui._spPositionY->setValue(toMillimetres(position.y));
    const Vec2 size = m_pillar->size();
    ui._spWidth->setValue(toMillimetres(size.x));
    ui._spHeight->setValue(toMillimetres(size.y));
}

void QPillarProperties::onPositionChange()
{
    if (!m_pillar)
        return;
    Vec2 p = m_pillar->position();
    if (sender() == ui._spPositionX)
        p.x = fromMillimetres(ui._spPositionX->value());
    else
        p.y = fromMillimetres(ui._spPositionY->value());
    PropertyModifyCommand::record(m_pillar.get(), "position");
    m_pillar->setPosition(p);
}

void QPillarProperties::onSizeChange()
{
    if (!m_pillar)
        return;
    Vec2 s = m_pillar->size();
    if (sender() == ui._spWidth)
        s.x = fromMillimetres(ui._spWidth->value());
    else
        s.y = fromMillimetres(ui._spHeight->value());
    PropertyModifyCommand::record(m_pillar.get(), "size");
    m_pillar->setSize(s);
}
