/*
 * Gives every plan entity its shared behaviour: property reading that zeroes out-of-range plan
 * numbers, an empty default outline behind the base hit test, flag setters that store and then
 * signal, and a drawing order made of a layer looked up by type id plus the z offset.
 */
#include "model/HomeEntityBase.h"

#include "model/ClassDefinitionBase.h"

#include <cmath>

namespace {

float planValue(float value)
{
    // A NaN or infinity also gives 0, as the comparison fails for it; 1e6 itself is kept, while
    // 2e6 or -2e6 becomes 0.
    return std::fabs(value) <= HomeEntityBase::largestPlanValue ? value : 0.0f;
}

} // namespace

int layerOfType(int typeId)
{
    static const int layers[] = {0, 1, 2, 2, 3, 0, 0, 7, 3};
    // An id outside the table, such as -1 or 9, gets layer 0.
    return typeId >= 0 && typeId < int(std::size(layers)) ? layers[typeId] : 0;
}

void HomeEntityBase::fromXml(const XmlNode* element)
{
    EntityBase::fromXml(element);
    void* object = static_cast<EntityBase*>(this);
    // Runs after the base read, on every float and point property of the class, zOffset included;
    // other property types stay as read.
    for (const PropertyDefinition& p : classDefinition()->properties) {
        if (p.type == PropFloat) {
            float& value = p.valueIn<float>(object);
            value = planValue(value);
        } else if (p.type == PropVec2) {
            Vec2& value = p.valueIn<Vec2>(object);
            value = Vec2(planValue(value.x), planValue(value.y));
        }
    }
}

OrientedBox2D HomeEntityBase::outline()
{
    return OrientedBox2D();
}

HomeEntityBase* HomeEntityBase::hitTest(float x, float y)
{
    return outline().contains(Vec2(x, y)) ? this : nullptr;
}

void HomeEntityBase::afterLoad(const SaveIdMap&)
{
}

void HomeEntityBase::setActive(bool active)
{
    m_active = active;
    activeChanged.emit(active);
}

void HomeEntityBase::setVisible(bool visible)
{
    m_visible = visible;
    visibleChanged.emit(visible);
}

void HomeEntityBase::setZOffset(float offset)
{
    m_zOffset = offset;
    // Layer 2 with offset 0.5 sends 2.5.
    zChanged.emit(double(zValue()));
}

void HomeEntityBase::registerHomeEntityProperties(ClassDefinitionBase& definition)
{
    definition.addIntProperty("saveId", &HomeEntityBase::m_saveId);
    definition.addBoolProperty("isVisible", &HomeEntityBase::m_visible);
    definition.addFloatProperty("zOffset", &HomeEntityBase::m_zOffset);
}
