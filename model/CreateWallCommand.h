#pragma once

#include "model/Delegate.h"
#include "model/EntityActivationCommand.h"
#include "model/Vec2.h"

class EntityGuard;
class HomeWall;

// The creation of a wall by the wall tool, which also learns of its undo and redo
// through wallCommandDelegate so that a chain being drawn can restart.
class CreateWallCommand : public EntityActivationCommand
{
public:
    explicit CreateWallCommand(HomeWall* wall);
    ~CreateWallCommand() override;

    HomeWall* wall() const;

    void undo() override;
    void redo() override;

    // Where the wall's chain started; the tool sets these, the command never reads them.
    // Only an active start wall is recorded; the record is cleared if that wall is freed.
    HomeWall* startWall() const { return m_startWall; }
    void setStartWall(HomeWall* wall);
    int startSnap = 0;
    Vec2 startPoint;

private:
    HomeWall* m_startWall = nullptr;
    EntityGuard* m_startGuard = nullptr;
};

// Bound by the wall tool while it is active: (command, true) after an undo, (command, false) after a redo.
extern Delegate<void(CreateWallCommand*, bool)> wallCommandDelegate;
