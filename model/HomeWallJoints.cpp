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
    if (isFreeAngle())
        followFreeAngle(source, *link);
    else if (m_direction == source->m_direction)
        followParallel(source, *link);
    else
        followPerpendicular(source, *link);
}

void HomeWall::followFreeAngle(HomeWall* source, const WallLink& link)
{
    const int ct = link.targetComponent;
    Vec2 p = source->linkEndPoint(link);
    if (link.selfComponent == Body)
        p = source->centerLine().footPoint(endPointAt(ct));
    if (ct == StartEnd)
        setPosition1(p, false);
    else if (ct == FinishEnd)
        setPosition2(p);
    updateLinksAt(source, ct);
}

void HomeWall::followParallel(HomeWall* source, const WallLink& link)
{
    const int cs = link.selfComponent;
    const int ct = link.targetComponent;
    const Vec2 p = source->linkEndPoint(link);
    Vec2 first = m_position1;
    Vec2 second = m_position2;
    // Along the line only an end joined to an end has a defined place; an end on a
    // parallel body keeps its own coordinate.
    const bool alongDefined = cs != Body && (ct == StartEnd || ct == FinishEnd);
    Vec2& joined = ct == StartEnd ? first : second;
    if (isHorizontal()) {
        first.y = second.y = source->m_position1.y;
        if (alongDefined)
            joined.x = p.x;
    } else {
        first.x = second.x = source->m_position1.x;
        if (alongDefined)
            joined.y = p.y;
    }
    setPosition1(first, true);
    setPosition2(second);
    updateLinksExcept(source);
}

void HomeWall::followPerpendicular(HomeWall* source, const WallLink& link)
{
    const int cs = link.selfComponent;
    const int ct = link.targetComponent;
    const Vec2 p = source->linkEndPoint(link);
    const Vec2 old1 = m_position1;
    const Vec2 old2 = m_position2;
    Vec2 first = old1;
    Vec2 second = old2;
    if (isHorizontal()) {
        if (ct == StartEnd)
            first.x = p.x;
        else if (ct == FinishEnd)
            second.x = p.x;
        if (cs != Body)
            first.y = p.y;
    } else {
        if (ct == StartEnd)
            first.y = p.y;
        else if (ct == FinishEnd)
            second.y = p.y;
        if (cs != Body)
            first.x = p.x;
    }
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
