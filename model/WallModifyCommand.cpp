#include "model/WallModifyCommand.h"

#include "model/HomeWall.h"

WallModifyCommand::WallModifyCommand(HomeWall* wall, int component)
    : m_position1(wall->position1())
    , m_position2(wall->position2())
    , m_wall(wall)
    , m_component(component)
{
}

void WallModifyCommand::swap()
{
    const Vec2 current1 = m_wall->position1();
    const Vec2 current2 = m_wall->position2();
    m_wall->setPosition1(m_position1, true);
    m_wall->setPosition2(m_position2);
    m_position1 = current1;
    m_position2 = current2;
    if (m_component == HomeWall::Body)
        m_wall->updateLinksExcept(nullptr);
    else
        m_wall->updateLinksAt(nullptr, m_component);
}
