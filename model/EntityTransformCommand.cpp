/*
 * Takes a snapshot of the stored transform at construction, then swaps it with the entity's
 * current one on each undo or redo, so alternating calls toggle between the two states.
 */
#include "model/EntityTransformCommand.h"

EntityTransformCommand::EntityTransformCommand(IMovableEntity* movable, IResizableEntity* resizable,
                                               IRotatableEntity* rotatable)
    : m_movable(movable)
    , m_resizable(resizable)
    , m_rotatable(rotatable)
{
    if (movable)
        m_position = movable->savedPosition();
    if (resizable)
        m_size = resizable->savedSize();
    if (rotatable)
        m_rotation = rotatable->rotation();
}

void EntityTransformCommand::swap()
{
    if (m_movable) {
        // Read before restoring, so the next swap puts this value back. For example, saved (1, 2)
        // and moved to (3, 2): undo restores (1, 2) and keeps (3, 2) for redo.
        const Vec2 current = m_movable->savedPosition();
        m_movable->restorePosition(m_position);
        m_position = current;
    }
    if (m_resizable) {
        const Vec2 current = m_resizable->savedSize();
        m_resizable->restoreSize(m_size);
        m_size = current;
    }
    if (m_rotatable) {
        const float current = m_rotatable->rotation();
        m_rotatable->setRotation(m_rotation);
        m_rotation = current;
    }
}
