#pragma once

#include "model/EntityGuard.h"

#include <memory>

// An editor's or panel's entity: not owned, and null once the entity is destroyed,
// so that a late edit or refill never reaches freed memory.
template <typename T>
class WatchedEntity
{
public:
    WatchedEntity() = default;
    WatchedEntity(const WatchedEntity&) = delete;
    WatchedEntity& operator=(const WatchedEntity&) = delete;

    void set(T* entity)
    {
        m_guard.reset();
        m_entity = entity;
        m_guard.reset(EntityGuard::create(&m_entity, entity));
    }
    T* get() const { return m_entity; }
    T* operator->() const { return m_entity; }
    explicit operator bool() const { return m_entity != nullptr; }

private:
    T* m_entity = nullptr;
    std::unique_ptr<EntityGuard> m_guard;
};
