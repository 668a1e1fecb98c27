#pragma once

#include "model/Delegate.h"
#include "model/EntityActivationCommand.h"
#include "model/Vec2.h"
#include "model/WallEndsRecord.h"

#include <functional>

class EntityGuard;
class HomeWall;

// The creation of a wall by the wall tool, which also learns of its undo and redo
// through wallCommandDelegate so that a chain being drawn can restart. The walls it is
// joined to may move to meet it; their ends go back on undo and return on redo.
class CreateWallCommand : public EntityActivationCommand
{
public:
    explicit CreateWallCommand(HomeWall* wall);
    ~CreateWallCommand() override;

    HomeWall* wall() const;

    // Runs the joins of the new wall and keeps the ends of the other walls they moved.
    void recordJoins(const std::function<void()>& joins);
    // The number of walls whose ends are kept.
    std::size_t wallsKept() const { return m_neighbourEnds.size(); }

    void undo() override;
    void redo() override;

    // Where the wall's chain started; the tool sets these, the command never reads them.
    // Only an active start wall is recorded; the record is cleared if that wall is freed.
    HomeWall* startWall() const { return m_startWall; }
    void setStartWall(HomeWall* wall);
    int startSnap = 0;
    Vec2 startPoint;

private:
    WallEndsRecord m_neighbourEnds;
    HomeWall* m_startWall = nullptr;
    EntityGuard* m_startGuard = nullptr;
};

// Bound by the wall tool while it is active: (command, true) after an undo, (command, false) after a redo.
extern Delegate<void(CreateWallCommand*, bool)> wallCommandDelegate;
