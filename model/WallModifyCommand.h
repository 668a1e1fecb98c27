#pragma once

#include "model/ICommand.h"
#include "model/WallEndsRecord.h"

class HomeWall;

// Puts back the ends of a dragged wall and of every wall joined to it as they were
// stored; undo and redo are the same swap, so a redo gives the drag's result exactly
// instead of following the joints again. Built before the drag.
class WallModifyCommand : public ICommand
{
public:
    explicit WallModifyCommand(HomeWall* wall);

    // After the drag: keeps the ends of the walls that moved; false when none did.
    bool keepChanges();

    void undo() override;
    void redo() override { m_ends.swap(); }

private:
    WallEndsRecord m_ends;
};
