#pragma once

#include "model/PropertyXml.h"
#include "model/Signal.h"

class ClassDefinitionBase;

// Root of every object the document saves or the registry creates by name.
// An entity ends only through destroy().
class EntityBase
{
public:
    EntityBase() = default;
    EntityBase(const EntityBase&) = delete;
    EntityBase& operator=(const EntityBase&) = delete;

    // Emits destroyed, clears it, then deletes the entity.
    virtual void destroy();
    virtual const char* className() const = 0;
    virtual int typeId() const = 0;
    virtual const ClassDefinitionBase* classDefinition() const = 0;
    // The interface of that number (see EntityInterfaces.h), correctly cast, or null.
    virtual void* queryInterface(int number);
    // A new element named after the class, carrying the registered properties; not appended.
    virtual XmlNode* toXml(XmlDocument* document);
    virtual void fromXml(const XmlNode* element);

    Signal<void(EntityBase*)> destroyed;

protected:
    virtual ~EntityBase() = default;
};

enum EntityTypeId {
    TypeHomeDocument = 0,
    TypeHomeWall = 1,
    TypeHomeDoor = 2,
    TypeHomeWindow = 3,
    TypeHomeObject = 4,
    TypeSymbolDefine = 5,
    TypeWallLink = 6,
    TypeHomePillar = 7,
    TypeHomeText = 8,
    TypeTestPropEntity = 9,
};

template <typename Interface>
Interface* entityInterface(EntityBase* entity)
{
    return entity ? static_cast<Interface*>(entity->queryInterface(Interface::number)) : nullptr;
}
