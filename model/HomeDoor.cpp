#include "model/HomeDoor.h"

namespace {

// The point that the swing of the leaves reaches, in the opening's local frame.
bool swingPoint(int doorType, int openType, float w, Vec2& point)
{
    if (openType < 0 || openType > 3)
        return false;
    const bool towardsPlusY = openType >= 2;
    if (doorType == 0) {
        const bool hingeFar = openType == 0 || openType == 2;
        point = Vec2(hingeFar ? w : 0.0f, towardsPlusY ? w : -w);
        return true;
    }
    if (doorType == 1) {
        point = Vec2(0.0f, towardsPlusY ? w / 2 : -w / 2);
        return true;
    }
    return false;
}

// `steps` on from value in the cycle 0 to 3. A file may have stored any int, so the
// value is wrapped first: no overflow, and never a negative result.
int stepInCycle(int value, int steps)
{
    return (value % 4 + 4 + steps) % 4;
}

} // namespace

const ClassDefinition<HomeDoor>& HomeDoor::staticDefinition()
{
    static const ClassDefinition<HomeDoor> definition("HomeDoor");
    return definition;
}

void HomeDoor::registerProperties(ClassDefinitionBase& definition)
{
    registerAttachmentProperties(definition);
    definition.addIntProperty("doorType", &HomeDoor::m_doorType);
    definition.addIntProperty("openType", &HomeDoor::m_openType);
}

OrientedBox2D HomeDoor::outline()
{
    OrientedBox2D box = WallAttachment::outline();
    Vec2 point;
    if (!wall() || !swingPoint(m_doorType, m_openType, width(), point))
        return box;
    BoundingBox2D local(box.localMin, box.localMax);
    local.extend(point);
    box.localMin = local.min;
    box.localMax = local.max;
    return box;
}

void HomeDoor::setDoorType(int type)
{
    m_doorType = type;
    changed.emit(this);
}

void HomeDoor::setOpenType(int type)
{
    m_openType = type;
    changed.emit(this);
}

void HomeDoor::cycleDoorType()
{
    setDoorType(stepInCycle(m_doorType, 1));
}

void HomeDoor::nextOpenType()
{
    const bool sideOnly = m_doorType == 1 || m_doorType == 3;
    setOpenType(stepInCycle(m_openType, sideOnly ? 2 : 1));
}
