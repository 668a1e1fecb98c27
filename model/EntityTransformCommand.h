#pragma once

#include "model/EntityInterfaces.h"
#include "model/ICommand.h"

// Restores the position, size and rotation an entity had before a tool changed them,
// exactly as they were stored; undo and redo are the same swap. Built before the change.
class EntityTransformCommand : public ICommand
{
public:
    // Each interface may be null; only the given ones are saved and restored.
    EntityTransformCommand(IMovableEntity* movable, IResizableEntity* resizable, IRotatableEntity* rotatable);

    void undo() override { swap(); }
    void redo() override { swap(); }

private:
    void swap();

    Vec2 m_position;
    Vec2 m_size;
    float m_rotation = 0.0f;
    IMovableEntity* m_movable;
    IResizableEntity* m_resizable;
    IRotatableEntity* m_rotatable;
};
