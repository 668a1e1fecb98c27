/*
 * Captures the z offset at construction, before the change, and each swap exchanges the stored and
 * current values; the entity must not be null.
 */
#include "model/EntityZOffsetCommand.h"

#include "model/HomeEntityBase.h"

EntityZOffsetCommand::EntityZOffsetCommand(HomeEntityBase* entity)
    : m_entity(entity)
    , m_zOffset(entity->zOffset())
{
}

void EntityZOffsetCommand::swap()
{
    const float current = m_entity->zOffset();
    m_entity->setZOffset(m_zOffset);
    m_zOffset = current;
}
