#pragma once

#include "model/HomeWall.h"

// A wall in no document, drawn the way the wall tool leaves it.
inline HomeWall* makeTestWall(Vec2 p1, Vec2 p2, int direction, float thickness = 0.1f)
{
    auto* wall = new HomeWall();
    wall->setDirection(direction);
    wall->setThickness(thickness);
    wall->setPosition1(p1, true);
    wall->setPosition2(p2);
    return wall;
}
