// Joined walls following each other: the update of one wall from a joined wall that
// moved, and its propagation through the joint network.
#include "model/HomeWall.h"

#include "model/WallLink.h"

#include <QtGlobal>

#include <cstdint>

namespace {

// One run is everything an outermost updateLinks* call sets off. Each joint record is
// followed at most once per run: joints that close a loop (several walls all joined at
// one point) would otherwise start new updates without end, while a chain, which never
// comes back to a record, follows exactly as before.
int runNesting = 0;
std::uint64_t runId = 0;
int followDepth = 0;
bool cutReported = false;

class FollowRunScope
{
public:
    FollowRunScope()
    {
        if (runNesting++ == 0) {
            ++runId;
            cutReported = false;
        }
    }
    ~FollowRunScope() { --runNesting; }
    FollowRunScope(const FollowRunScope&) = delete;
    FollowRunScope& operator=(const FollowRunScope&) = delete;
};

class FollowDepthScope
{
public:
    FollowDepthScope() { ++followDepth; }
    ~FollowDepthScope() { --followDepth; }
    FollowDepthScope(const FollowDepthScope&) = delete;
    FollowDepthScope& operator=(const FollowDepthScope&) = delete;
};

// True the first time the record is met in the current run.
bool claimForThisRun(WallLink* link)
{
    if (link->followRun == runId)
        return false;
    link->followRun = runId;
    return true;
}

} // namespace

void HomeWall::updateLinkGeometry(HomeWall* source, WallLink* link)
{
    if (followDepth >= maxFollowDepth) {
        if (!cutReported)
            qWarning("HomeWall: joint follow-up stopped at depth %d", maxFollowDepth);
        cutReported = true;
        return;
    }
    FollowDepthScope scope;
    if (link->targetComponent != Body && isJointPoint())
        followAsPoint(source, *link);
    else if (isFreeAngle())
        followFreeAngle(source, *link);
    else if (m_direction == source->m_direction)
        followParallel(source, *link);
    else
        followPerpendicular(source, *link);
}

std::pair<Vec2, Vec2> HomeWall::followedEnds(const HomeWall& source, int sourceComponent, int component) const
{
    Vec2 p = source.endPointAt(sourceComponent);
    Vec2 first = m_position1;
    Vec2 second = m_position2;
    Vec2& joined = component == StartEnd ? first : second;
    const bool byEnd = component != Body;
    if (isFreeAngle()) {
        if (byEnd)
            joined = sourceComponent == Body ? source.centerLine().footPoint(joined) : p;
        return {first, second};
    }
    // Along this wall, and across it: the line both its ends keep.
    const bool horizontal = isHorizontal();
    const auto along = [horizontal](Vec2& v) -> float& { return horizontal ? v.x : v.y; };
    const auto across = [horizontal](Vec2& v) -> float& { return horizontal ? v.y : v.x; };
    if (m_direction == source.m_direction) {
        // Along the line only an end joined to an end has a defined place; an end on a
        // parallel body keeps its own coordinate.
        Vec2 sourceLine = source.m_position1;
        across(first) = across(second) = across(sourceLine);
        if (byEnd && sourceComponent != Body)
            along(joined) = along(p);
    } else {
        if (byEnd)
            along(joined) = along(p);
        if (sourceComponent != Body)
            across(first) = across(p);
        across(second) = across(first);
    }
    return {first, second};
}

// A wall of no length whose ends are both joined at one place stands for that place:
// following with one end only, its other end would pull the walls met there back.
bool HomeWall::isJointPoint()
{
    if (!hasNoLength())
        return false;
    std::vector<WallLink*> joint;
    collectLinksAt(StartEnd, joint);
    for (const WallLink* own : m_links) {
        if (own->selfComponent != FinishEnd)
            continue;
        for (const WallLink* met : joint)
            if (met->target == own->target && met->targetComponent == own->targetComponent)
                return true;
    }
    return false;
}

void HomeWall::followAsPoint(HomeWall* source, const WallLink& link)
{
    const auto [first, second] = followedEnds(*source, link.selfComponent, link.targetComponent);
    const Vec2 p = link.targetComponent == StartEnd ? first : second;
    setPosition1(p, true);
    setPosition2(p);
    updateLinksExcept(source);
}

void HomeWall::followFreeAngle(HomeWall* source, const WallLink& link)
{
    const int ct = link.targetComponent;
    const auto [first, second] = followedEnds(*source, link.selfComponent, ct);
    if (ct == StartEnd)
        setPosition1(first, false);
    else if (ct == FinishEnd)
        setPosition2(second);
    updateLinksAt(source, ct);
}

void HomeWall::followParallel(HomeWall* source, const WallLink& link)
{
    const auto [first, second] = followedEnds(*source, link.selfComponent, link.targetComponent);
    setPosition1(first, true);
    setPosition2(second);
    updateLinksExcept(source);
}

void HomeWall::followPerpendicular(HomeWall* source, const WallLink& link)
{
    const Vec2 old1 = m_position1;
    const Vec2 old2 = m_position2;
    const auto [first, second] = followedEnds(*source, link.selfComponent, link.targetComponent);
    setPosition1(first, true);
    setPosition2(second);
    const bool lineMoved = isHorizontal() ? m_position1.y != old1.y : m_position1.x != old1.x;
    if (lineMoved)
        updateLinksAt(source, Body);
    if (m_position1 != old1)
        updateLinksAt(source, StartEnd);
    if (m_position2 != old2)
        updateLinksAt(source, FinishEnd);
}

void HomeWall::updateLinksAt(HomeWall* except, int component)
{
    FollowRunScope run;
    // By index: the links stay in place, but a slot reached from changed may add some.
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        WallLink* link = m_links[i];
        if (link->selfComponent == component && link->target != except && claimForThisRun(link))
            link->target->updateLinkGeometry(this, link);
    }
}

void HomeWall::updateLinksExcept(HomeWall* except)
{
    FollowRunScope run;
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        WallLink* link = m_links[i];
        if (link->target != except && claimForThisRun(link))
            link->target->updateLinkGeometry(this, link);
    }
}

void HomeWall::updateLinksTo(HomeWall* wall)
{
    FollowRunScope run;
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        WallLink* link = m_links[i];
        if (link->target == wall && claimForThisRun(link))
            link->target->updateLinkGeometry(this, link);
    }
}
