#include "model/WallModifyCommand.h"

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
