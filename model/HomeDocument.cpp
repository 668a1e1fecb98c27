#include "model/HomeDocument.h"

#include "model/AngleMath.h"
#include "model/HomeObject.h"
#include "model/HomeWall.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <iterator>

HomeDocument* HomeDocument::s_current = nullptr;
Signal<void(HomeDocument*)> HomeDocument::documentCreated;

namespace {

const float snapTolerance = 0.2f;

bool inSnapRange(float gap)
{
    return isStrictlyBetween(gap, 0.0f, snapTolerance);
}

// The box's gap to an obstacle along one axis (x or y), counted only when the box's
// edge on the other axis lies strictly inside the obstacle's range there.
void snapAlong(float Vec2::*along, float Vec2::*across, const BoundingBox2D& box, const BoundingBox2D& obstacle,
               Vec2& offset, bool& snapped)
{
    if (!isStrictlyBetween(box.min.*across, obstacle.min.*across, obstacle.max.*across)
        && !isStrictlyBetween(box.max.*across, obstacle.min.*across, obstacle.max.*across))
        return;
    float gap = obstacle.min.*along - box.max.*along;
    if (inSnapRange(gap)) {
        offset.*along = gap;
        snapped = true;
    }
    gap = box.min.*along - obstacle.max.*along;
    if (inSnapRange(gap)) {
        offset.*along = -gap;
        snapped = true;
    }
}

void snapX(const BoundingBox2D& box, const BoundingBox2D& obstacle, Vec2& offset, bool& snapped)
{
    snapAlong(&Vec2::x, &Vec2::y, box, obstacle, offset, snapped);
}

void snapY(const BoundingBox2D& box, const BoundingBox2D& obstacle, Vec2& offset, bool& snapped)
{
    snapAlong(&Vec2::y, &Vec2::x, box, obstacle, offset, snapped);
}

// A wall whose body lies a snap distance or more from the box on either axis can
// neither snap along that axis nor hold the box across it. Tested on the end points
// widened by the body's reach, with room for rounding, before the body is computed:
// a drag tries every wall of the plan on each mouse move.
bool isOutOfSnapReach(const BoundingBox2D& box, const HomeWall* wall)
{
    const float reach = wall->thickness() / 2 + std::fabs(wall->offset()) + snapTolerance + 0.01f;
    const Vec2& a = wall->position1();
    const Vec2& b = wall->position2();
    return std::min(a.x, b.x) - reach >= box.max.x || std::max(a.x, b.x) + reach <= box.min.x
           || std::min(a.y, b.y) - reach >= box.max.y || std::max(a.y, b.y) + reach <= box.min.y;
}

} // namespace

const ClassDefinition<HomeDocument>& HomeDocument::staticDefinition()
{
    static const ClassDefinition<HomeDocument> definition("HomeDocument");
    return definition;
}

HomeDocument::~HomeDocument()
{
    for (HomeEntityBase* entity : m_entities)
        entity->destroyed.disconnect(this, &HomeDocument::removeEntity);
    if (s_current == this)
        s_current = nullptr;
}

HomeDocument* HomeDocument::newDocument()
{
    s_current = new HomeDocument();
    documentCreated.emit(s_current);
    return s_current;
}

void HomeDocument::addEntity(HomeEntityBase* entity)
{
    m_entities.push_back(entity);
    entityAdded.emit(this, entity);
    if (I2DSceneManager* index = I2DSceneManager::find())
        index->addEntity(entity);
    entity->destroyed.connect(this, &HomeDocument::removeEntity);
}

void HomeDocument::removeEntity(EntityBase* entity)
{
    if (m_clearing && forgetDoomed(entity))
        return;
    auto it = std::find_if(m_entities.begin(), m_entities.end(),
                           [entity](HomeEntityBase* e) { return static_cast<EntityBase*>(e) == entity; });
    if (it != m_entities.end())
        m_entities.erase(it);
}

void HomeDocument::clear()
{
    clearing.emit(this);
    // The list is handed over whole, so that no destruction searches it for its entity:
    // neither those the undo stack lets go of nor the ones destroyed here.
    m_doomed.swap(m_entities);
    m_clearing = true;
    const auto ended = qScopeGuard([this] { endClearing(); });
    if (ICommandManager* commands = ICommandManager::find())
        commands->clear();
    for (m_doomedAt = 0; m_doomedAt < m_doomed.size(); ++m_doomedAt)
        if (HomeEntityBase* entity = m_doomed[m_doomedAt])
            entity->destroy();
}

void HomeDocument::endClearing()
{
    // After a destroy that threw, the entities not destroyed are listed again.
    std::vector<HomeEntityBase*> left;
    std::copy_if(m_doomed.begin() + std::ptrdiff_t(std::min(m_doomedAt, m_doomed.size())), m_doomed.end(),
                 std::back_inserter(left), [](HomeEntityBase* entity) { return entity != nullptr; });
    m_entities.insert(m_entities.begin(), left.begin(), left.end());
    m_doomed.clear();
    m_doomedPlaces.clear();
    m_doomedIndexed = false;
    m_doomedAt = 0;
    m_clearing = false;
}

bool HomeDocument::forgetDoomed(EntityBase* entity)
{
    // Nearly always the entity clear() is destroying. The others (released by the undo
    // stack, or taken along by another) are found in places listed at the first of them,
    // so that a stack holding the whole plan costs no search of it per entity.
    std::size_t at = m_doomedAt;
    if (at >= m_doomed.size() || static_cast<EntityBase*>(m_doomed[at]) != entity) {
        if (!m_doomedIndexed) {
            for (std::size_t i = m_doomedAt; i < m_doomed.size(); ++i)
                if (m_doomed[i])
                    m_doomedPlaces.emplace(static_cast<const EntityBase*>(m_doomed[i]), i);
            m_doomedIndexed = true;
        }
        const auto place = m_doomedPlaces.find(entity);
        if (place == m_doomedPlaces.end())
            return false;
        at = place->second;
    }
    m_doomed[at] = nullptr;
    if (m_doomedIndexed)
        m_doomedPlaces.erase(entity);
    return true;
}

void HomeDocument::collectEntities(std::list<HomeEntityBase*>& list, int typeId) const
{
    for (HomeEntityBase* entity : m_entities)
        if (isSaveable(entity) && (typeId == 0 || entity->typeId() == typeId))
            list.push_back(entity);
}

void HomeDocument::collectEntitiesVector(std::vector<HomeEntityBase*>& vector, int typeId) const
{
    for (HomeEntityBase* entity : m_entities)
        if (isSaveable(entity) && (typeId == 0 || entity->typeId() == typeId))
            vector.push_back(entity);
}

bool HomeDocument::isSaveable(const HomeEntityBase* entity)
{
    return entity->isActive() && !entity->isTransient();
}

bool HomeDocument::isKeptInFile(const HomeEntityBase* entity)
{
    if (isSaveable(entity))
        return true;
    const auto* object = entity->typeId() == TypeHomeObject ? dynamic_cast<const HomeObject*>(entity) : nullptr;
    return object && object->isActive() && object->isMissingSymbol();
}

BoundingBox2D HomeDocument::contentsRect() const
{
    BoundingBox2D box;
    for (HomeEntityBase* entity : m_entities)
        if (isSaveable(entity))
            box.unite(entity->outline().boundingBox());
    return box;
}

template <typename Compare>
float HomeDocument::extremeZOffset(int typeId, Compare better) const
{
    const int layer = layerOfType(typeId);
    bool found = false;
    float result = 0.0f;
    for (HomeEntityBase* entity : m_entities) {
        if (entity->layer() != layer)
            continue;
        if (!found || better(entity->zOffset(), result))
            result = entity->zOffset();
        found = true;
    }
    return result;
}

float HomeDocument::maxZOffset(int typeId) const
{
    return extremeZOffset(typeId, [](float a, float b) { return a > b; });
}

float HomeDocument::minZOffset(int typeId) const
{
    return extremeZOffset(typeId, [](float a, float b) { return a < b; });
}

bool HomeDocument::snapToWalls(const BoundingBox2D& box, Vec2& offset) const
{
    offset = Vec2();
    bool snapped = false;
    for (HomeEntityBase* entity : m_entities) {
        if (!entity->isActive())
            continue;
        if (entity->typeId() == TypeHomeWall) {
            auto* wall = static_cast<HomeWall*>(entity);
            if (isOutOfSnapReach(box, wall))
                continue;
            const BoundingBox2D body = wall->bodyBox().boundingBox();
            if (wall->isVertical())
                snapX(box, body, offset, snapped);
            else if (wall->isHorizontal())
                snapY(box, body, offset, snapped);
        } else if (entity->typeId() == TypeHomePillar) {
            const BoundingBox2D pillar = entity->outline().boundingBox();
            snapX(box, pillar, offset, snapped);
            snapY(box, pillar, offset, snapped);
        }
    }
    return snapped;
}
