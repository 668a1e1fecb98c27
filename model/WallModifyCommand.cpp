#include "model/WallModifyCommand.h"

WallModifyCommand::WallModifyCommand(HomeWall* wall)
{
    // The joints do not change during a drag, so its cluster holds every wall it can move.
    m_ends.addCluster(wall);
}

bool WallModifyCommand::keepChanges()
{
    m_ends.dropUnchanged();
    return !m_ends.isEmpty();
}

void WallModifyCommand::undo()
{
    // Walls the drag left alone need not be kept.
    m_ends.dropUnchanged();
    m_ends.swap();
}
