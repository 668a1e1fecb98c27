#pragma once

// Generated plans shared by the benchmarks (header only: each .cpp is its own binary).
#include "model/HomeDocument.h"
#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"

#include <vector>

namespace plangen {

// A wall 0.2 m thick added to the current document.
inline HomeWall* addWall(Vec2 p1, Vec2 p2, int direction)
{
    auto* wall = new HomeWall();
    wall->setDirection(direction);
    wall->setThickness(0.2f);
    wall->setPosition1(p1, true);
    wall->setPosition2(p2);
    HomeDocument::current()->addEntity(wall);
    return wall;
}

// A room of four walls joined at the corners, size by size metres from origin, with a
// door in its bottom wall and a window in its top wall.
inline void addRoom(Vec2 origin, float size, float windowOffset = 0.0f)
{
    const Vec2 c0 = origin, c1 = origin + Vec2(size, 0), c2 = origin + Vec2(size, size), c3 = origin + Vec2(0, size);
    HomeWall* top = addWall(c0, c1, HomeWall::Horizontal);
    HomeWall* right = addWall(c1, c2, HomeWall::Vertical);
    HomeWall* bottom = addWall(c2, c3, HomeWall::Horizontal);
    HomeWall* left = addWall(c3, c0, HomeWall::Vertical);
    HomeWall::linkTo(right, 0, top, 1);
    HomeWall::linkTo(bottom, 0, right, 1);
    HomeWall::linkTo(left, 0, bottom, 1);
    HomeWall::linkTo(top, 0, left, 1);
    auto* door = new HomeDoor();
    bottom->addAttachment(door);
    door->setPosition(1.0f);
    auto* window = new HomeWindow();
    top->addAttachment(window);
    window->setPosition(0.5f);
    window->setOffset(windowOffset);
}

// Rows of rooms of addRoom, size metres square and pitch metres apart; answers the
// entities added (four walls, a door and a window a room).
inline int addRoomGrid(int columns, int rows, float size, float pitch)
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            addRoom(Vec2(float(column) * pitch, float(row) * pitch), size);
    return columns * rows * 6;
}

// Horizontal walls 2 m long from x = 0 at that y, each joined end to end with the next.
inline std::vector<HomeWall*> addWallChain(int length, float y)
{
    std::vector<HomeWall*> chain;
    for (int i = 0; i < length; ++i) {
        HomeWall* wall = addWall(Vec2(float(i) * 2, y), Vec2(float(i + 1) * 2, y), HomeWall::Horizontal);
        if (!chain.empty())
            HomeWall::linkTo(wall, 0, chain.back(), 1);
        chain.push_back(wall);
    }
    return chain;
}

} // namespace plangen
