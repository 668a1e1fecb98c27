/*
 * Shows a pillar's position and size as millimetre pairs and turns each field edit into a recorded
 * property command. setEntity fills the four spin boxes with their signals held back. After that,
 * a field's valueChanged reaches onPositionChange or onSizeChange. These skip any value that
 * showsEditedAxis finds already matching, and otherwise record the vector built by withEditedAxis.
 */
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
    // The cast relies on the panel handing this editor only entities of the pillar type; a null
    // entity empties m_pillar and leaves the fields as they were.
    m_pillar.reset(static_cast<HomePillar*>(entity));
    if (!m_pillar)
        return;
    SignalBlocker blocker(ui._spHeight, ui._spWidth, ui._spPositionX, ui._spPositionY);
    showMillimetres(m_pillar->position(), ui._spPositionX, ui._spPositionY);
    showMillimetres(m_pillar->size(), ui._spWidth, ui._spHeight);
}

void QPillarProperties::onPositionChange()
{
    if (!m_pillar || showsEditedAxis(m_pillar->position(), sender(), ui._spPositionX, ui._spPositionY))
        return;
    const Vec2 p = withEditedAxis(m_pillar->position(), sender(), ui._spPositionX, ui._spPositionY);
    HomePillar* pillar = m_pillar.get();
    // The lambda copies the raw pillar pointer and the new vector, not m_pillar itself.
    PropertyModifyCommand::record(pillar, "position", [=] { pillar->setPosition(p); });
}

void QPillarProperties::onSizeChange()
{
    if (!m_pillar || showsEditedAxis(m_pillar->size(), sender(), ui._spWidth, ui._spHeight))
        return;
    const Vec2 s = withEditedAxis(m_pillar->size(), sender(), ui._spWidth, ui._spHeight);
    HomePillar* pillar = m_pillar.get();
    PropertyModifyCommand::record(pillar, "size", [=] { pillar->setSize(s); });
}
