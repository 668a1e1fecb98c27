/*
 * Records registered class definitions twice, in a linked list kept in registration order and in a
 * map by name, and copies an object's registered properties one by one according to each
 * property's declared type.
 */
#include "model/ClassDefinitionBase.h"

#include <cstring>
#include <unordered_map>

namespace {

ClassDefinitionBase* g_head = nullptr;
std::unordered_map<std::string, ClassDefinitionBase*>& lookupMap()
{
    // A function-local static exists from its first use, whichever static definition happens to
    // register first during start-up.
    static std::unordered_map<std::string, ClassDefinitionBase*> map;
    return map;
}

} // namespace

const PropertyDefinition* ClassDefinitionBase::findProperty(const std::string& propertyName) const
{
    for (const PropertyDefinition& p : properties)
        if (p.name == propertyName)
            return &p;
    return nullptr;
}

void ClassDefinitionBase::copyProperties(void* source, void* destination) const
{
    for (const PropertyDefinition& p : properties) {
        // Each value is assigned as its own type, found in both objects through the property's
        // accessor.
        switch (p.type) {
        case PropInt: p.valueIn<int>(destination) = p.valueIn<int>(source); break;
        case PropString: p.valueIn<QString>(destination) = p.valueIn<QString>(source); break;
        case PropFloat: p.valueIn<float>(destination) = p.valueIn<float>(source); break;
        case PropVec2: p.valueIn<Vec2>(destination) = p.valueIn<Vec2>(source); break;
        case PropBool: p.valueIn<bool>(destination) = p.valueIn<bool>(source); break;
        case PropDouble: p.valueIn<double>(destination) = p.valueIn<double>(source); break;
        case PropUInt: p.valueIn<unsigned int>(destination) = p.valueIn<unsigned int>(source); break;
        case PropColor: p.valueIn<QColor>(destination) = p.valueIn<QColor>(source); break;
        }
    }
}

void ClassDefinitionBase::copyProperties(EntityBase* source, EntityBase* destination) const
{
    copyProperties(static_cast<void*>(source), static_cast<void*>(destination));
}

void registerClassDefinition(ClassDefinitionBase* definition)
{
    ClassDefinitionBase** tail = &g_head;
    // Walking to the tail also catches a definition already listed, so registering it a second
    // time returns before the map is touched.
    while (*tail) {
        if (*tail == definition)
            return;
        tail = &(*tail)->next;
    }
    *tail = definition;
    // emplace keeps the first entry for a name, so a different definition with an equal name joins
    // the list but is never found by name.
    lookupMap().emplace(definition->name, definition);
}

const ClassDefinitionBase* firstClassDefinition()
{
    return g_head;
}

ClassDefinitionBase* findClassDefinition(const std::string& name)
{
    auto it = lookupMap().find(name);
    return it == lookupMap().end() ? nullptr : it->second;
}
