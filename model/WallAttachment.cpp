/*
 * Places an opening along its wall's centre line. The position and width are kept as a distance
 * and a length from position1, and most setters clamp them to the wall's length and emit changed.
 * The IMovable and IResizable answers turn scene points into that distance by projection onto the
 * line. Without a wall, these answers fall back to zero, the x axis or the base class.
 */
#include "model/WallAttachment.h"

#include "model/ClassDefinitionBase.h"
#include "model/HomeWall.h"

#include <algorithm>
#include <limits>

namespace {

// Below the lower bound gives it, else above the upper bound gives that, so an upper
// bound under the lower one wins for every value from the lower one up.
float clampLowFirst(float value, float low, float high)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}

} // namespace

void WallAttachment::registerAttachmentProperties(ClassDefinitionBase& definition)
{
    registerHomeEntityProperties(definition);
    definition.addFloatProperty("position", &WallAttachment::m_position);
    definition.addFloatProperty("width", &WallAttachment::m_width);
}

float WallAttachment::wallLength() const
{
    // Zero without a wall, which makes the clamps below collapse to 0.
    return m_wall ? m_wall->centerLine().length() : 0.0f;
}

void WallAttachment::setPosition(float position)
{
    m_position = position;
    changed.emit(this);
}

void WallAttachment::keepInWall()
{
    setPosition(positionWithinWall(m_position));
}

float WallAttachment::positionWithinWall(float position) const
{
    // The max keeps the upper bound at or above 0, as std::clamp requires. Wall 5, width 1: 4.5
    // gives 4. Width 6: the bound is 0, so any position gives 0.
    return std::clamp(position, 0.0f, std::max(0.0f, wallLength() - m_width));
}

void WallAttachment::setWidth(float width)
{
    // Without a wall there is no length to keep the opening in.
    const float room = m_wall ? wallLength() - m_position : std::numeric_limits<float>::max();
    m_width = std::clamp(width, 0.0f, std::max(0.0f, room));
    changed.emit(this);
}

void WallAttachment::restoreSize(Vec2 saved)
{
    // Set directly, unlike setWidth, so the saved width returns even if the clamps would cut it
    // now.
    m_width = saved.x;
    changed.emit(this);
}

void WallAttachment::detachFromWall()
{
    // The wall is removed first and signalled next. m_wall is cleared last, so listeners still see
    // wall().
    HomeWall* wall = m_wall;
    if (!wall)
        return;
    wall->removeAttachment(this);
    detached.emit(this, wall);
    m_wall = nullptr;
}

void WallAttachment::destroy()
{
    if (m_wall)
        detachFromWall();
    EntityBase::destroy();
}

void* WallAttachment::queryInterface(int number)
{
    // Each pointer is adjusted to its interface's base subobject, so the caller can cast the void*
    // back to that interface.
    if (number == MovableInterface)
        return static_cast<void*>(static_cast<IMovableEntity*>(this));
    if (number == ResizableInterface)
        return static_cast<void*>(static_cast<IResizableEntity*>(this));
    return nullptr;
}

OrientedBox2D WallAttachment::outline()
{
    if (!m_wall)
        return OrientedBox2D();
    const Vec2 u = m_wall->centerLine().direction();
    const Vec2 origin = m_wall->position1() + u * m_position + u.perpendicular() * (-m_wall->offset());
    // Half the wall's thickness plus 1/14 m, which is 5 px in the scene at 70 px per metre
    // (Vec2::toScenePoint).
    const float halfDepth = m_wall->thickness() / 2 + 1.0f / 14;
    return OrientedBox2D(Vec2(0.0f, -halfDepth), Vec2(m_width, halfDepth), u, origin);
}

Vec2 WallAttachment::position()
{
    return m_wall ? m_wall->centerLine().pointAt(m_position) : Vec2();
}

bool WallAttachment::setPosition(Vec2 point)
{
    if (!m_wall)
        return false;
    const float t = m_wall->centerLine().projectedLength(point);
    // Wall 5, width 1: t = 4.6 gives 4, and t = -0.3 gives 0. The return value reports whether t
    // fell before position1.
    setPosition(clampLowFirst(t, 0.0f, wallLength() - m_width));
    return !(t < 0.0f);
}

bool WallAttachment::setPositionAndSize(Vec2 point, Vec2 size)
{
    if (!m_wall)
        return IResizableEntity::setPositionAndSize(point, size);
    const float start = m_wall->centerLine().projectedLength(point);
    // Wall 5: start 4 with size 2 gives position 4 and width 1. Start -1 with size 3 gives
    // position 0 and width 2, so the right edge stays at 2.
    const float end = std::min(start + size.x, wallLength());
    m_position = std::max(start, 0.0f);
    m_width = std::max(end - m_position, 0.0f);
    changed.emit(this);
    return true;
}

Vec2 WallAttachment::axis()
{
    return m_wall ? m_wall->centerLine().direction() : Vec2::unitX;
}
