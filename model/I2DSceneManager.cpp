/*
 * Keeps the plan's entities in the order they were added, for hit tests and rectangle queries.
 * m_order holds the entities, with null holes where one was removed. m_slots maps each entity to
 * its index in m_order and also serves as the membership set. Each added entity's destroyed signal
 * is connected to onEntityDestroyed, so a destroyed entity drops out without a call from its
 * owner; removal and the destructor disconnect it again.
 */
#include "model/I2DSceneManager.h"

#include "model/HomeEntityBase.h"
#include "model/ServiceRegistry.h"

I2DSceneManager* I2DSceneManager::find()
{
    // The first non-null lookup is kept for later calls; while the registry has none, each call
    // asks again.
    static I2DSceneManager* service = nullptr;
    if (!service)
        service = findService<I2DSceneManager>("I2DSceneManager");
    return service;
}

I2DSceneManager::~I2DSceneManager()
{
    for (HomeEntityBase* entity : m_order)
        if (entity)
            entity->destroyed.disconnect(this, &I2DSceneManager::onEntityDestroyed);
}

void I2DSceneManager::addEntity(HomeEntityBase* entity)
{
    // Null and already-indexed entities are ignored, so adding twice neither duplicates an entry
    // nor connects the slot twice.
    if (!entity || contains(entity))
        return;
    entity->destroyed.connect(this, &I2DSceneManager::onEntityDestroyed);
    // The slot is the index that the push_back below will use, e.g. 3 for a vector of size 3.
    m_slots.emplace(entity, m_order.size());
    m_order.push_back(entity);
}

void I2DSceneManager::removeEntity(HomeEntityBase* entity)
{
    auto it = m_slots.find(entity);
    if (it == m_slots.end())
        return;
    entity->destroyed.disconnect(this, &I2DSceneManager::onEntityDestroyed);
    m_order[it->second] = nullptr;
    m_slots.erase(it);
    // Compacts only once the holes exceed both 64 and half the vector: with 200 entries the 101st
    // hole triggers it, not the 65th.
    if (++m_holes > 64 && m_holes > m_order.size() / 2)
        compact();
}

void I2DSceneManager::onEntityDestroyed(EntityBase* entity)
{
    // The slot is connected in addEntity on HomeEntityBase objects, which is what this cast relies
    // on.
    removeEntity(static_cast<HomeEntityBase*>(entity));
}

void I2DSceneManager::compact()
{
    std::size_t kept = 0;
    for (HomeEntityBase* entity : m_order) {
        if (!entity)
            continue;
        // Surviving entities slide down in order, and their recorded slots follow them.
        m_slots[entity] = kept;
        m_order[kept++] = entity;
    }
    m_order.resize(kept);
    m_holes = 0;
}

bool I2DSceneManager::isCandidate(const HomeEntityBase* entity, unsigned mask)
{
    return entity && entity->isActive() && entity->isVisible() && (unsigned(entity->typeMask()) & mask) != 0;
}

HomeEntityBase* I2DSceneManager::entityAt(Vec2 point, unsigned mask) const
{
    HomeEntityBase* best = nullptr;
    for (HomeEntityBase* entity : m_order) {
        if (!isCandidate(entity, mask))
            continue;
        // hitTest may answer with another entity than the one tested; the z comparison is made on
        // that answer.
        HomeEntityBase* hit = entity->hitTest(point.x, point.y);
        // Later entries win ties: they were added more recently.
        if (hit && (!best || hit->zValue() >= best->zValue()))
            best = hit;
    }
    return best;
}

void I2DSceneManager::entitiesInRect(std::vector<HomeEntityBase*>& list, const BoundingBox2D& box,
                                     unsigned mask) const
{
    // Holes fail isCandidate; the list is appended to, not cleared.
    for (HomeEntityBase* entity : m_order)
        if (isCandidate(entity, mask) && entity->outline().intersects(box))
            list.push_back(entity);
}
