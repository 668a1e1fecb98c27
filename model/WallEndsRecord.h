#pragma once

#include "model/Vec2.h"

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

class HomeWall;

// The ends of the walls a change moved, as they were stored before it, put back bit for
// bit: a swap writes the recorded ends and keeps the ones it replaced, so undo and redo
// alternate through the same record and never replay a joint follow-up. Only walls whose
// ends change while the record listens are kept, so its size and cost follow the walls
// moved, not the network around them.
class WallEndsRecord
{
public:
    WallEndsRecord() = default;
    WallEndsRecord(const WallEndsRecord&) = delete;
    WallEndsRecord& operator=(const WallEndsRecord&) = delete;

    // Runs the change and keeps the ends each wall had before it first changed while this
    // record listened, in this run or an earlier one; records listening further out keep
    // them too.
    void record(const std::function<void()>& change);
    // Leaves the wall out: a wall the change itself makes has no ends from before it.
    void forget(const HomeWall* wall);
    // Forgets the walls whose ends are still the recorded ones.
    void dropUnchanged();
    // True while every recorded wall has its recorded ends.
    bool isCurrent() const;
    void swap();
    bool isEmpty() const { return m_entries.empty(); }
    // The number of walls whose ends are kept.
    std::size_t size() const { return m_entries.size(); }

    // Called by a wall just before its stored ends change.
    static void endsChanging(HomeWall* wall)
    {
        if (listening)
            listening->keepAll(wall);
    }

private:
    struct Entry
    {
        HomeWall* wall;
        Vec2 position1;
        Vec2 position2;
        bool isCurrent() const;
    };
    bool isListening() const;
    void keep(HomeWall* wall);
    void keepAll(HomeWall* wall);

    // The innermost record listening; each keeps the one it interrupted.
    static inline WallEndsRecord* listening = nullptr;
    WallEndsRecord* m_outer = nullptr;
    std::vector<Entry> m_entries;
    std::unordered_set<const HomeWall*> m_walls;
};
