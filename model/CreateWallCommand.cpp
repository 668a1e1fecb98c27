#include "model/CreateWallCommand.h"

#include "model/EntityGuard.h"
#include "model/HomeWall.h"

Delegate<void(CreateWallCommand*, bool)> wallCommandDelegate;

CreateWallCommand::CreateWallCommand(HomeWall* wall)
    : EntityActivationCommand(wall)
{
}

CreateWallCommand::~CreateWallCommand()
{
    if (m_startGuard) {
        m_startGuard->release();
        delete m_startGuard;
    }
}

HomeWall* CreateWallCommand::wall() const
{
    return static_cast<HomeWall*>(entity());
}

void CreateWallCommand::setStartWall(HomeWall* wall)
{
    if (m_startGuard) {
        m_startGuard->release();
        delete m_startGuard;
    }
    m_startWall = wall;
    m_startGuard = EntityGuard::create(&m_startWall, wall);
}

void CreateWallCommand::undo()
{
    if (!entity())
        return;
    setEntityActive(false);
    if (!wallCommandDelegate.empty())
        wallCommandDelegate(this, true);
}

void CreateWallCommand::redo()
{
    if (!entity())
        return;
    setEntityActive(true);
    if (!wallCommandDelegate.empty())
        wallCommandDelegate(this, false);
}
