/*
 * Keeps a pillar's centre, size and shape number and serves it through the move, resize and clone
 * interfaces. Its outline is an axis-aligned box centred on the position, which the hit test
 * widens for flat pieces. Every setter stores the value and then emits changed.
 */
#include "model/HomePillar.h"

#include "model/HomeDocument.h"

const ClassDefinition<HomePillar>& HomePillar::staticDefinition()
{
    static const ClassDefinition<HomePillar> definition("HomePillar");
    return definition;
}

void HomePillar::registerProperties(ClassDefinitionBase& definition)
{
    registerHomeEntityProperties(definition);
    definition.addVec2Property("position", &HomePillar::m_position);
    definition.addVec2Property("size", &HomePillar::m_size);
    definition.addIntProperty("shape", &HomePillar::m_shape);
}

void* HomePillar::queryInterface(int number)
{
    switch (number) {
    case MovableInterface: return static_cast<void*>(static_cast<IMovableEntity*>(this));
    case ResizableInterface: return static_cast<void*>(static_cast<IResizableEntity*>(this));
    case ClonableInterface: return static_cast<void*>(static_cast<IClonableEntity*>(this));
    default: return nullptr;
    }
}

OrientedBox2D HomePillar::outline()
{
    // A size of (0.4, 0.4) at (2, 3) spans from (1.8, 2.8) to (2.2, 3.2).
    return OrientedBox2D(m_size * -0.5f, m_size * 0.5f, Vec2::unitX, m_position);
}

HomeEntityBase* HomePillar::hitTest(float x, float y)
{
    return outline().containsReachingFlatAxes(Vec2(x, y), flatPieceReach) ? this : nullptr;
}

bool HomePillar::setPosition(Vec2 position)
{
    m_position = position;
    changed.emit(this);
    return true;
}

void HomePillar::setSize(Vec2 size)
{
    m_size = size;
    changed.emit(this);
}

EntityBase* HomePillar::clone()
{
    auto* copy = new HomePillar();
    staticDefinition().copyProperties(this, copy);
    // Without a current document the copy is returned without being added anywhere.
    if (HomeDocument* document = HomeDocument::current())
        document->addEntity(copy);
    return copy;
}
