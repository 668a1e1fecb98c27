#pragma once

#include "model/ICommand.h"
#include "model/Vec2.h"

class HomeWall;

// Restores both ends of a dragged wall and lets its joined walls follow; undo and
// redo are the same swap. Built before the drag.
class WallModifyCommand : public ICommand
{
public:
    // component: the dragged part (0 or 1 an end, 2 the body).
    WallModifyCommand(HomeWall* wall, int component);

    void undo() override { swap(); }
    void redo() override { swap(); }

private:
    void swap();

    Vec2 m_position1;
    Vec2 m_position2;
    HomeWall* m_wall;
    int m_component;
};
