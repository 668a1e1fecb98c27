/*
 * Keeps the stored ends of walls as they were before a change, and swaps them with the walls'
 * current ends. Records can nest: the static listening points at the innermost running record, and
 * each record's m_outer at the one it interrupted. A wall's endsChanging reaches every record in
 * that chain.
 */
#include "model/WallEndsRecord.h"

#include "model/HomeWall.h"

#include <algorithm>

bool WallEndsRecord::isListening() const
{
    // Walks the chain from the innermost listener outward.
    for (const WallEndsRecord* record = listening; record; record = record->m_outer)
        if (record == this)
            return true;
    return false;
}

void WallEndsRecord::record(const std::function<void()>& change)
{
    // A run within one of this record's own runs is already heard.
    if (isListening()) {
        change();
        return;
    }
    // The destructor pops this record from the chain even when the change throws.
    struct Restore
    {
        WallEndsRecord* record;
        ~Restore()
        {
            listening = record->m_outer;
            record->m_outer = nullptr;
        }
    } restore{this};
    m_outer = listening;
    listening = this;
    change();
}

void WallEndsRecord::keep(HomeWall* wall)
{
    // insert fails on a repeat, so only the ends from before the wall's first change are kept.
    if (m_walls.insert(wall).second)
        m_entries.push_back({wall, wall->position1(), wall->position2()});
}

void WallEndsRecord::keepAll(HomeWall* wall)
{
    // This record and each one listening further out keep the wall.
    for (WallEndsRecord* record = this; record; record = record->m_outer)
        record->keep(wall);
}

void WallEndsRecord::forget(const HomeWall* wall)
{
    if (!m_walls.erase(wall))
        return;
    // m_walls had the wall, so an entry for it exists.
    m_entries.erase(std::find_if(m_entries.begin(), m_entries.end(), [wall](const Entry& e) { return e.wall == wall; }));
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
    // The set is rebuilt to match the entries that remain.
    m_walls.clear();
    for (const Entry& entry : m_entries)
        m_walls.insert(entry.wall);
}

void WallEndsRecord::swap()
{
    // The recorded ends are written back and the current ones kept in their place, so a second
    // swap returns to the state before the first.
    for (Entry& entry : m_entries) {
        const Vec2 current1 = entry.wall->position1();
        const Vec2 current2 = entry.wall->position2();
        entry.wall->setEnds(entry.position1, entry.position2);
        entry.position1 = current1;
        entry.position2 = current2;
    }
}
