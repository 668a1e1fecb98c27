/*
 * Binds a clear callback to an entity's destroyed signal. An empty m_clear marks a guard that no
 * longer watches: one made for a null entity, one already fired, or one released.
 */
#include "model/EntityGuard.h"

#include "model/EntityBase.h"

EntityGuard* EntityGuard::make(std::function<void()> clear, EntityBase* entity)
{
    auto* guard = new EntityGuard(entity ? std::move(clear) : std::function<void()>(), entity);
    if (entity)
        entity->destroyed.connect(guard, &EntityGuard::onDestroyed);
    return guard;
}

void EntityGuard::onDestroyed(EntityBase*)
{
    // Emptied before the call, so a release() afterwards skips the disconnect from the entity
    // being deleted.
    auto clear = std::move(m_clear);
    m_clear = nullptr;
    clear();
}

void EntityGuard::release()
{
    if (m_clear)
        m_entity->destroyed.disconnect(this, &EntityGuard::onDestroyed);
    m_clear = nullptr;
}
