#include "model/WallEndsRecord.h"

#include "model/HomeWall.h"
#include "model/WallLink.h"

#include <algorithm>

void WallEndsRecord::add(HomeWall* wall)
{
    if (m_walls.insert(wall).second)
        m_entries.push_back({wall, wall->position1(), wall->position2()});
}

void WallEndsRecord::addCluster(HomeWall* wall)
{
    if (!wall || m_walls.count(wall))
        return;
    // Breadth first over the entries themselves, so a long chain needs no stack.
    std::size_t next = m_entries.size();
    add(wall);
    for (; next < m_entries.size(); ++next) {
        for (const WallLink* link : m_entries[next].wall->links()) {
            if (link->target)
                add(link->target);
        }
    }
}

bool WallEndsRecord::Entry::isCurrent() const
{
    return wall->position1() == position1 && wall->position2() == position2;
}

bool WallEndsRecord::isCurrent() const
{
    return std::all_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.isCurrent(); });
}

void WallEndsRecord::dropUnchanged()
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.isCurrent(); }),
                    m_entries.end());
    m_walls.clear();
    for (const Entry& entry : m_entries)
        m_walls.insert(entry.wall);
}

void WallEndsRecord::swap()
{
    for (Entry& entry : m_entries) {
        const Vec2 current1 = entry.wall->position1();
        const Vec2 current2 = entry.wall->position2();
        entry.wall->setEnds(entry.position1, entry.position2);
        entry.position1 = current1;
        entry.position2 = current2;
    }
}
