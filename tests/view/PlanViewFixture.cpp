/*
 * Gives each plan view test an empty document and a fresh Home2DView, clears the document before
 * dropping the view, and adds test walls.
 */
#include "view/PlanViewFixture.h"

#include "support/TestWalls.h"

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
    HomeWall* wall = makeTestWall(p1, p2, direction, thickness);
    document()->addEntity(wall);
    return wall;
}
