#pragma once

#include "model/EntityGuard.h"

#include <memory>

// A pointer to an entity that reads null once the entity is destroyed. It watches
// its own field, so it is neither copied nor moved.
template <typename T>
class EntityPointer
{
public:
    EntityPointer() = default;
    EntityPointer(const EntityPointer&) = delete;
    EntityPointer& operator=(const EntityPointer&) = delete;

    void reset(T* entity = nullptr)
    {
        m_guard.reset();
        m_entity = entity;
        if (entity)
            m_guard.reset(EntityGuard::create(&m_entity, entity));
    }

    // Destroys the entity, when it is still there, and forgets it.
    void destroy()
    {
        if (T* entity = m_entity) {
            reset();
            entity->destroy();
        }
    }

    T* get() const { return m_entity; }
    T* operator->() const { return m_entity; }
    explicit operator bool() const { return m_entity != nullptr; }

private:
    T* m_entity = nullptr;
    std::unique_ptr<EntityGuard> m_guard;
};
