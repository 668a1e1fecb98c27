// The joint records of HomeWall: making, collecting, hiding and restoring them.
#include "model/HomeWall.h"

#include "model/HomeDocument.h"
#include "model/WallLink.h"

#include <algorithm>

namespace {

// Takes every link that matches out of the vector, keeping the order of both parts.
template <typename Predicate>
std::vector<WallLink*> takeLinks(std::vector<WallLink*>& links, Predicate matches)
{
    std::vector<WallLink*> taken;
    auto keep = std::stable_partition(links.begin(), links.end(), [&](WallLink* l) { return !matches(l); });
    taken.assign(keep, links.end());
    links.erase(keep, links.end());
    return taken;
}

// Both ends of a wall of no length stand at one place: met at one end, it is met at the
// other too. The other end, or NoComponent.
int otherEndAtOnePlace(const HomeWall* wall, int component)
{
    if (component == HomeWall::Body || !wall->hasNoLength())
        return HomeWall::NoComponent;
    return component == HomeWall::StartEnd ? HomeWall::FinishEnd : HomeWall::StartEnd;
}

void addOnce(std::vector<HomeWall*>& walls, HomeWall* wall)
{
    if (std::find(walls.begin(), walls.end(), wall) == walls.end())
        walls.push_back(wall);
}

// The walls of the joint cluster met at the wall's component.
void addClusterAt(HomeWall* wall, int component, std::vector<HomeWall*>& walls)
{
    std::vector<WallLink*> cluster;
    wall->collectLinksAt(component, cluster);
    for (WallLink* link : cluster)
        addOnce(walls, link->target);
}

void emitChangedOf(const std::vector<HomeWall*>& walls)
{
    for (HomeWall* wall : walls)
        wall->changed.emit(wall);
}

void emitTargetsChanged(HomeWall* wall, int component)
{
    std::vector<HomeWall*> targets;
    addClusterAt(wall, component, targets);
    emitChangedOf(targets);
}

} // namespace

void HomeWall::watch(HomeWall* wall)
{
    if (std::find(m_watched.begin(), m_watched.end(), wall) != m_watched.end())
        return;
    wall->destroyed.connect(this, &HomeWall::onLinkedWallDestroyed);
    m_watched.push_back(wall);
}

void HomeWall::addLink(WallLink* link)
{
    m_links.push_back(link);
    watch(link->target);
}

void HomeWall::forgetWatch(HomeWall* wall)
{
    auto it = std::find(m_watched.begin(), m_watched.end(), wall);
    if (it == m_watched.end())
        return;
    m_watched.erase(it);
    wall->destroyed.disconnect(this, &HomeWall::onLinkedWallDestroyed);
}

void HomeWall::linkTo(HomeWall* a, int ca, HomeWall* b, int cb)
{
    a->addLink(new WallLink(ca, b, cb));
    b->addLink(new WallLink(cb, a, ca));
    if (ca != Body)
        emitTargetsChanged(a, ca);
    if (cb != Body)
        emitTargetsChanged(b, cb);
}

void HomeWall::collectLinksAt(int component, std::vector<WallLink*>& out)
{
    collectCluster(component, false, out);
}

void HomeWall::collectCornerLinksAt(int component, std::vector<WallLink*>& out)
{
    collectCluster(component, true, out);
}

void HomeWall::collectCluster(int component, bool throughPoints, std::vector<WallLink*>& out)
{
    // Depth first in link order, each wall entered once; kept iterative so a long
    // crafted network cannot exhaust the stack.
    struct Visit
    {
        HomeWall* wall;
        int component;
        std::size_t next;
    };
    // Kept between calls: walls redraw their corners through here at every drag step,
    // and the search itself calls out to nothing, so it is never re-entered.
    thread_local std::vector<HomeWall*> visited;
    thread_local std::vector<Visit> stack;
    visited.assign(1, this);
    stack.assign(1, {this, component, 0});
    while (!stack.empty()) {
        Visit& visit = stack.back();
        if (visit.next >= visit.wall->m_links.size()) {
            stack.pop_back();
            continue;
        }
        WallLink* link = visit.wall->m_links[visit.next++];
        HomeWall* target = link->target;
        if (link->selfComponent != visit.component || !target
            || std::find(visited.begin(), visited.end(), target) != visited.end())
            continue;
        visited.push_back(target);
        const int reached = link->targetComponent;
        stack.push_back({target, reached, 0});
        const int alsoReached = otherEndAtOnePlace(target, reached);
        if (!throughPoints || !target->hasNoLength())
            out.push_back(link);
        else if (alsoReached != NoComponent)
            stack.push_back({target, alsoReached, 0});
    }
}

// A place (a wall's end or body) is searched once, so a wall met at both its ends is
// searched from each.
std::vector<HomeWall*> HomeWall::wallsJoined()
{
    using Place = std::pair<HomeWall*, int>;
    std::vector<Place> seen{{this, StartEnd}, {this, FinishEnd}, {this, Body}};
    std::vector<Place> open = seen;
    std::vector<HomeWall*> walls;
    const auto reach = [&](HomeWall* wall, int component) {
        const Place place{wall, component};
        if (std::find(seen.begin(), seen.end(), place) != seen.end())
            return;
        seen.push_back(place);
        open.push_back(place);
        if (wall != this)
            addOnce(walls, wall);
    };
    while (!open.empty()) {
        const auto [at, component] = open.back();
        open.pop_back();
        for (const WallLink* link : at->m_links) {
            HomeWall* next = link->target;
            if (link->selfComponent != component || !next)
                continue;
            reach(next, link->targetComponent);
            const int alsoReached = otherEndAtOnePlace(next, link->targetComponent);
            if (alsoReached != NoComponent)
                reach(next, alsoReached);
        }
    }
    return walls;
}

// Every neighbour whose joint records change is told, a wall whose body held this one's
// end too, once all records are gone: the views redraw the corners around each from there.
void HomeWall::unlinkNeighbours()
{
    std::vector<HomeWall*> told;
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        HomeWall* target = m_links[i]->target;
        const std::vector<WallLink*> gone = takeLinks(target->m_links, [this](WallLink* m) { return m->target == this; });
        addOnce(told, target);
        for (WallLink* m : gone)
            delete m;
    }
    emitChangedOf(told);
}

void HomeWall::relinkNeighbours()
{
    std::vector<HomeWall*> told;
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const WallLink* link = m_links[i];
        HomeWall* target = link->target;
        // The neighbour may already hold this record, when both walls were hidden and
        // restored together; a second copy would corrupt the joint.
        const bool held = std::any_of(target->m_links.begin(), target->m_links.end(), [&](const WallLink* m) {
            return m->target == this && m->selfComponent == link->targetComponent
                && m->targetComponent == link->selfComponent;
        });
        if (!held)
            target->addLink(new WallLink(link->targetComponent, this, link->selfComponent));
        addOnce(told, target);
    }
    emitChangedOf(told);
}

void HomeWall::onLinkedWallDestroyed(EntityBase* goneEntity)
{
    auto* gone = static_cast<HomeWall*>(goneEntity);
    const std::vector<WallLink*> dropped = takeLinks(m_links, [gone](WallLink* l) { return l->target == gone; });
    forgetWatch(gone);
    gone->forgetWatch(this);
    for (WallLink* link : dropped)
        delete link;
    // Told as a deactivation tells its neighbours, whichever part held the gone wall. A
    // clear destroys this wall next: its corners need not be drawn again.
    const HomeDocument* document = HomeDocument::current();
    if (!dropped.empty() && (!document || !document->isClearing()))
        emitChanged();
}
