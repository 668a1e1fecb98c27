#pragma once

#include "model/ClassDefinitionBase.h"

// The one definition of a registered class T. T provides
// `static void registerProperties(ClassDefinitionBase&)`.
template <typename T>
class ClassDefinition : public ClassDefinitionBase
{
public:
    explicit ClassDefinition(const char* className)
    {
        name = className;
        T::registerProperties(*this);
        registerClassDefinition(this);
    }

    EntityBase* create() const override { return new T(); }
};

// A described record that is never created by name (such as a DXF data record).
class ExternalClassDefinition : public ClassDefinitionBase
{
public:
    explicit ExternalClassDefinition(const char* className) { name = className; }
    EntityBase* create() const override { return nullptr; }
};
