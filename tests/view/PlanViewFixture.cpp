#include "view/PlanViewFixture.h"

#include "model/HomeWall.h"

void PlanViewFixture::SetUp()
{
    viewService();
    document()->clear();
    view = std::make_unique<Home2DView>();
}

void PlanViewFixture::TearDown()
{
    document()->clear();
    view.reset();
}

HomeWall* PlanViewFixture::addWall(Vec2 p1, Vec2 p2, int direction, float thickness)
{
    auto* wall = new HomeWall();
    wall->setDirection(direction);
    wall->setThickness(thickness);
    wall->setPosition1(p1, true);
    wall->setPosition2(p2);
    document()->addEntity(wall);
    return wall;
}
