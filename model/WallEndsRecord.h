#pragma once

#include "model/Vec2.h"

#include <unordered_set>
#include <vector>

class HomeWall;

// The ends of a group of walls as they were stored, put back bit for bit: a swap writes
// the recorded ends and keeps the ones it replaced, so undo and redo alternate through
// the same record and never replay a joint follow-up.
class WallEndsRecord
{
public:
    // The wall and every wall joined to it, directly or through others; a null wall or
    // one already recorded adds nothing.
    void addCluster(HomeWall* wall);
    // Forgets the walls whose ends are still the recorded ones.
    void dropUnchanged();
    // True while every recorded wall has its recorded ends.
    bool isCurrent() const;
    void swap();
    bool isEmpty() const { return m_entries.empty(); }

private:
    struct Entry
    {
        HomeWall* wall;
        Vec2 position1;
        Vec2 position2;
        bool isCurrent() const;
    };
    void add(HomeWall* wall);

    std::vector<Entry> m_entries;
    std::unordered_set<const HomeWall*> m_walls;
};
