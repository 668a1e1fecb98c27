#pragma once

#include "model/BoundingBox2D.h"
#include "model/IService.h"
#include "model/Vec2.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class EntityBase;
class HomeEntityBase;

// Index of the entities shown in the plan: every entity added to the document and
// every door and window put into a wall, until it is destroyed or detached. Queries
// skip inactive and invisible entities; transient previews are found.
class I2DSceneManager : public IService
{
public:
    I2DSceneManager() = default;
    ~I2DSceneManager() override;
    I2DSceneManager(const I2DSceneManager&) = delete;
    I2DSceneManager& operator=(const I2DSceneManager&) = delete;

    // The registered service, or null while none is registered.
    static I2DSceneManager* find();

    void addEntity(HomeEntityBase* entity);
    void removeEntity(HomeEntityBase* entity);
    void onEntityDestroyed(EntityBase* entity);

    // The hit with the highest z value; among equal z values the most recently added.
    HomeEntityBase* entityAt(Vec2 point, unsigned mask) const;
    // Appends every candidate whose outline overlaps the box, in the order they were added.
    void entitiesInRect(std::vector<HomeEntityBase*>& list, const BoundingBox2D& box, unsigned mask) const;

    bool contains(const HomeEntityBase* entity) const { return m_slots.count(entity) != 0; }
    std::size_t size() const { return m_slots.size(); }

private:
    // Entries keep the order of addition; removal leaves a hole until the next compaction.
    void compact();
    static bool isCandidate(const HomeEntityBase* entity, unsigned mask);

    std::vector<HomeEntityBase*> m_order;
    std::unordered_map<const HomeEntityBase*, std::size_t> m_slots;
    std::size_t m_holes = 0;
};
