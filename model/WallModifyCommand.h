#pragma once

#include "model/ICommand.h"
#include "model/WallEndsRecord.h"

#include <functional>

// Puts back the ends of the walls a drag moved as they were stored; undo and redo are the
// same swap, so a redo gives the drag's result exactly instead of following the joints
// again. Built at the press; each step of the drag runs through record().
class WallModifyCommand : public ICommand
{
public:
    // Runs one step of the drag and keeps the ends of the walls it moves.
    void record(const std::function<void()>& step) { m_ends.record(step); }
    // After the drag: keeps the ends of the walls that moved; false when none did.
    bool keepChanges();
    // The number of walls whose ends are kept.
    std::size_t wallsKept() const { return m_ends.size(); }

    void undo() override;
    void redo() override { m_ends.swap(); }

private:
    WallEndsRecord m_ends;
};
