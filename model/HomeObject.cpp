/*
 * Keeps a furniture object's placement, scale and weakly held library symbol, and serves it
 * through the move, resize, rotate and clone interfaces. Its size is the symbol's extent in
 * millimetres times the scale, so resizing writes the scale back, and every scale change passes
 * through clampedScale. A file read looks the symbol up again by url and marks the object missing
 * when the library lacks it.
 */
#include "model/HomeObject.h"

#include "model/HomeDocument.h"
#include "model/ISymbolFinder.h"
#include "model/PlanSymbol.h"

#include <algorithm>
#include <cmath>

namespace {

const float metresPerMillimetre = 0.001f;
const float smallestScale = 1e-6f;

// Written this way round so that a NaN component also becomes the smallest scale.
Vec2 clampedScale(Vec2 scale)
{
    // For example (-2, 0.5) becomes (1e-6, 0.5).
    return Vec2(std::max(smallestScale, scale.x), std::max(smallestScale, scale.y));
}

} // namespace

HomeObject::HomeObject() = default;

HomeObject::HomeObject(PlanSymbol* symbol)
{
    m_symbol.assign(symbol);
}

const ClassDefinition<HomeObject>& HomeObject::staticDefinition()
{
    static const ClassDefinition<HomeObject> definition("HomeObject");
    return definition;
}

void HomeObject::registerProperties(ClassDefinitionBase& definition)
{
    registerHomeEntityProperties(definition);
    definition.addVec2Property("scale", &HomeObject::m_scale);
    definition.addVec2Property("position", &HomeObject::m_position);
    definition.addFloatProperty("rotate", &HomeObject::m_rotate);
    definition.addStringProperty("symbolUrl", &HomeObject::m_symbolUrl);
}

void* HomeObject::queryInterface(int number)
{
    switch (number) {
    case MovableInterface: return static_cast<void*>(static_cast<IMovableEntity*>(this));
    case ResizableInterface: return static_cast<void*>(static_cast<IResizableEntity*>(this));
    case RotatableInterface: return static_cast<void*>(static_cast<IRotatableEntity*>(this));
    case ClonableInterface: return static_cast<void*>(static_cast<IClonableEntity*>(this));
    default: return nullptr;
    }
}

XmlNode* HomeObject::toXml(XmlDocument* document)
{
    // With the symbol gone, the url read from the file is written back unchanged.
    if (PlanSymbol* current = symbol())
        m_symbolUrl = current->url();
    return HomeEntityBase::toXml(document);
}

void HomeObject::fromXml(const XmlNode* element)
{
    HomeEntityBase::fromXml(element);
    // Clamped after the base read, which has already turned any component beyond 1e6 into 0, so a
    // stored 5e6 ends up as 1e-6.
    m_scale = clampedScale(m_scale);
    ISymbolFinder* library = ISymbolFinder::find();
    setSymbol(library ? library->findSymbol(m_symbolUrl) : nullptr);
    // Set after setSymbol, which only ever clears the flag.
    m_missingSymbol = !symbol();
}

OrientedBox2D HomeObject::outline()
{
    const Vec2 half = size() * 0.5f;
    return OrientedBox2D(-half, half, axis(), m_position);
}

HomeEntityBase* HomeObject::hitTest(float x, float y)
{
    return outline().containsReachingFlatAxes(Vec2(x, y), flatPieceReach) ? this : nullptr;
}

bool HomeObject::isTransient() const
{
    return !symbol() || HomeEntityBase::isTransient();
}

bool HomeObject::setPosition(Vec2 position)
{
    m_position = position;
    changed.emit(this);
    return true;
}

Vec2 HomeObject::size()
{
    const PlanSymbol* current = symbol();
    // An extent of (800, 600) with scale (1, 2) gives (0.8, 1.2).
    return current ? current->extent() * metresPerMillimetre * m_scale : m_scale;
}

void HomeObject::setSize(Vec2 size)
{
    const PlanSymbol* current = symbol();
    if (!current) {
        setScale(size);
        return;
    }
    // A symbol without extent on an axis cannot be sized along it.
    const Vec2 metres = current->extent() * metresPerMillimetre;
    // An extent of (800, 0) asked for (1.6, 3) gives the scale (2, old y).
    setScale(Vec2(metres.x > 0.0f ? size.x / metres.x : m_scale.x, metres.y > 0.0f ? size.y / metres.y : m_scale.y));
}

bool HomeObject::canResizeAlong(ResizeAxis along)
{
    const PlanSymbol* current = symbol();
    if (!current)
        return true;
    const Vec2 extent = current->extent();
    return (along == ResizeAxis::Width ? extent.x : extent.y) > 0.0f;
}

void HomeObject::setRotation(float degrees)
{
    // fmod keeps the sign of its argument, so -90 becomes 270 after the addition below and 370
    // becomes 10.
    float rotate = std::fmod(degrees, 360.0f);
    if (rotate < 0.0f)
        rotate += 360.0f;
    m_rotate = rotate;
    changed.emit(this);
}

EntityBase* HomeObject::clone()
{
    auto* copy = new HomeObject(symbol());
    staticDefinition().copyProperties(this, copy);
    // The flag is not among the registered properties, so it is copied by hand.
    copy->m_missingSymbol = m_missingSymbol;
    // Without a current document the copy is returned without being added anywhere.
    if (HomeDocument* document = HomeDocument::current())
        document->addEntity(copy);
    return copy;
}

void HomeObject::setScale(Vec2 scale)
{
    m_scale = clampedScale(scale);
    changed.emit(this);
}

PlanSymbol* HomeObject::symbol() const
{
    return static_cast<PlanSymbol*>(m_symbol.get());
}

void HomeObject::setSymbol(PlanSymbol* symbol)
{
    m_symbol.assign(symbol);
    if (symbol)
        m_missingSymbol = false;
}
