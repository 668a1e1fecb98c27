#pragma once

#include "model/PropertyDefinition.h"
#include "model/Vec2.h"

#include <QColor>
#include <QString>

#include <string>
#include <type_traits>
#include <vector>

class EntityBase;

// The description of a persistent class: its name and its typed properties, in
// registration order. Registered classes are created by name when a file is read.
class ClassDefinitionBase
{
public:
    std::string name;
    std::vector<PropertyDefinition> properties;
    ClassDefinitionBase* next = nullptr;

    virtual EntityBase* create() const = 0;

    template <typename C> void addIntProperty(const char* n, int C::*m) { add(n, PropInt, m); }
    template <typename C> void addStringProperty(const char* n, QString C::*m) { add(n, PropString, m); }
    template <typename C> void addFloatProperty(const char* n, float C::*m) { add(n, PropFloat, m); }
    template <typename C> void addVec2Property(const char* n, Vec2 C::*m) { add(n, PropVec2, m); }
    template <typename C> void addBoolProperty(const char* n, bool C::*m) { add(n, PropBool, m); }
    template <typename C> void addDoubleProperty(const char* n, double C::*m) { add(n, PropDouble, m); }
    template <typename C> void addUIntProperty(const char* n, unsigned int C::*m) { add(n, PropUInt, m); }
    template <typename C> void addColorProperty(const char* n, QColor C::*m) { add(n, PropColor, m); }

    const PropertyDefinition* findProperty(const std::string& propertyName) const;
    // Both objects must be of the described class (EntityBase* for registered classes).
    void copyProperties(void* source, void* destination) const;
    void copyProperties(EntityBase* source, EntityBase* destination) const;

protected:
    ClassDefinitionBase() = default;
    ~ClassDefinitionBase() = default;

private:
    // Registered classes are handed over as EntityBase*, and the member's class is
    // reached from there so that multiple inheritance adjusts the pointer correctly.
    template <typename C, typename M>
    void add(const char* n, int type, M C::*member)
    {
        properties.emplace_back(n, type, [member](void* object) -> void* {
            if constexpr (std::is_polymorphic_v<C>)
                return &(static_cast<C*>(static_cast<EntityBase*>(object))->*member);
            else
                return &(static_cast<C*>(object)->*member);
        });
    }
};

// Appends a definition at the tail of the global registration list.
void registerClassDefinition(ClassDefinitionBase* definition);
// The head of the registration list (follow `next`), or null when nothing is registered.
const ClassDefinitionBase* firstClassDefinition();
// The registered definition with that name, or null.
ClassDefinitionBase* findClassDefinition(const std::string& name);
