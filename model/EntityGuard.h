#pragma once

#include <functional>

class EntityBase;

// Watches an entity pointer of its owner and sets it to null when the entity is
// destroyed. Made by create(); the owner calls release() and then deletes it.
class EntityGuard
{
public:
    static EntityGuard* create(EntityBase** watched, EntityBase* entity) { return create<EntityBase>(watched, entity); }

    // The watched pointer may be of any entity type; it is cleared through its own type.
    template <typename T>
    static EntityGuard* create(T** watched, EntityBase* entity)
    {
        return make([watched] { *watched = nullptr; }, entity);
    }

    // Deleting a guard that was not released releases it, so no slot is left dangling.
    ~EntityGuard() { release(); }
    EntityGuard(const EntityGuard&) = delete;
    EntityGuard& operator=(const EntityGuard&) = delete;

    void release();
    bool isWatching() const { return bool(m_clear); }

private:
    EntityGuard(std::function<void()> clear, EntityBase* entity) : m_clear(std::move(clear)), m_entity(entity) {}
    static EntityGuard* make(std::function<void()> clear, EntityBase* entity);
    void onDestroyed(EntityBase* entity);

    std::function<void()> m_clear;
    EntityBase* m_entity;
};
