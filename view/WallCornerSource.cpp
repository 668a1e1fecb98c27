/*
 * Keeps a snapshot of the wall values that shape its corners: thickness, offset, direction, the
 * sign of each run component and its links. retake compares the wall with the snapshot and records
 * it anew only on a difference, returning whether it did.
 */
#include "view/WallCornerSource.h"

#include "model/HomeWall.h"
#include "model/WallLink.h"

namespace {

int signOf(float value)
{
    // Yields -1, 0 or 1; -3.2 gives -1 and 0 gives 0.
    return (value > 0) - (value < 0);
}

// A wall of no length runs nowhere, whatever tiny run its ends keep.
Vec2 runOf(const HomeWall* wall)
{
    return wall->hasNoLength() ? Vec2() : wall->position2() - wall->position1();
}

} // namespace

WallCornerSource::WallCornerSource(const HomeWall* wall)
{
    retake(wall);
}

bool WallCornerSource::retake(const HomeWall* wall)
{
    if (same(wall))
        return false;
    // Only the signs of the run are kept, so stretching a wall from (2,0) to (5,0) counts as no
    // change, while reversing it to (-2,0) does.
    const Vec2 run = runOf(wall);
    m_thickness = wall->thickness();
    m_offset = wall->offset();
    m_direction = wall->direction();
    m_wayX = signOf(run.x);
    m_wayY = signOf(run.y);
    // Joints are stored in link order, and same compares them by position, so links that are only
    // reordered still count as a change.
    m_joints.clear();
    for (const WallLink* link : wall->links())
        m_joints.push_back({link->selfComponent, link->target, link->targetComponent});
    return true;
}

// Exact comparison: any change at all may move a joined wall's corner.
bool WallCornerSource::same(const HomeWall* wall) const
{
    const Vec2 run = runOf(wall);
    if (wall->thickness() != m_thickness || wall->offset() != m_offset || wall->direction() != m_direction
        || signOf(run.x) != m_wayX || signOf(run.y) != m_wayY || wall->links().size() != m_joints.size())
        return false;
    for (std::size_t i = 0; i < m_joints.size(); ++i) {
        const WallLink* link = wall->links()[i];
        const Joint& joint = m_joints[i];
        if (link->selfComponent != joint.component || link->target != joint.wall
            || link->targetComponent != joint.wallComponent)
            return false;
    }
    return true;
}
