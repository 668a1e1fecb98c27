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

// An inactive wall may be freed by the next push while this command still names it.
void CreateWallCommand::setStartWall(HomeWall* wall)
{
    delete m_startGuard;
    m_startWall = wall && wall->isActive() ? wall : nullptr;
    m_startGuard = EntityGuard::create(&m_startWall, m_startWall);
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
