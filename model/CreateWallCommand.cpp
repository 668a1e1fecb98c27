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

// The new wall's own ends are those it is created with: undo hides it as it stands.
void CreateWallCommand::recordJoins(const std::function<void()>& joins)
{
    m_neighbourEnds.record(joins);
    m_neighbourEnds.forget(wall());
    m_neighbourEnds.dropUnchanged();
}

// The wall leaves its joints before its neighbours move back, and is joined again only
// after they have moved to meet it: no follow-up runs, each end is written as stored.
void CreateWallCommand::undo()
{
    if (!entity())
        return;
    setEntityActive(false);
    m_neighbourEnds.swap();
    if (!wallCommandDelegate.empty())
        wallCommandDelegate(this, true);
}

void CreateWallCommand::redo()
{
    if (!entity())
        return;
    m_neighbourEnds.swap();
    setEntityActive(true);
    if (!wallCommandDelegate.empty())
        wallCommandDelegate(this, false);
}
