/*
 * Keeps the entity behind a guard that nulls m_entity if something else destroys it, and every
 * later use checks that pointer first.
 */
#include "model/EntityActivationCommand.h"

#include "model/EntityGuard.h"
#include "model/HomeEntityBase.h"

EntityActivationCommand::EntityActivationCommand(HomeEntityBase* entity)
    : m_entity(entity)
    , m_guard(EntityGuard::create(&m_entity, entity))
{
}

EntityActivationCommand::~EntityActivationCommand()
{
    // The guard is released before the destroy below, so that destroy's signal never reaches a
    // guard that is being deleted.
    m_guard->release();
    delete m_guard;
    if (m_entity && !m_entity->isActive())
        m_entity->destroy();
}

void EntityActivationCommand::setEntityActive(bool active)
{
    if (m_entity)
        m_entity->setActive(active);
}
