/*
 * Registers the window's offset as a float property beside the attachment ones, and widens its
 * outline over bay panes.
 */
#include "model/HomeWindow.h"

const ClassDefinition<HomeWindow>& HomeWindow::staticDefinition()
{
    static const ClassDefinition<HomeWindow> definition("HomeWindow");
    return definition;
}

void HomeWindow::registerProperties(ClassDefinitionBase& definition)
{
    registerAttachmentProperties(definition);
    definition.addFloatProperty("offset", &HomeWindow::m_offset);
}

OrientedBox2D HomeWindow::outline()
{
    OrientedBox2D box = WallAttachment::outline();
    if (!wall())
        return box;
    // When attached, the local box grows to reach y = -m_offset: an offset of 0.4 pulls localMin.y
    // to at most -0.4.
    BoundingBox2D local(box.localMin, box.localMax);
    local.include(Vec2(0.0f, -m_offset));
    box.localMin = local.min;
    box.localMax = local.max;
    return box;
}

void HomeWindow::setOffset(float offset)
{
    m_offset = offset;
    changed.emit(this);
}
