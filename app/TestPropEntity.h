/*
 * Declares a test entity whose class name, type id and class definition come from fixed values,
 * with one bool field that registerProperties exposes.
 */
#pragma once

#include "model/ClassDefinition.h"
#include "model/EntityBase.h"

// A minimal registered class with one property, for exercising the registry.
class TestPropEntity : public EntityBase
{
public:
    TestPropEntity() = default;

    const char* className() const override { return "TestPropEntity"; }
    int typeId() const override { return TypeTestPropEntity; }
    const ClassDefinitionBase* classDefinition() const override { return &staticDefinition(); }

    static const ClassDefinition<TestPropEntity>& staticDefinition();
    static void registerProperties(ClassDefinitionBase& definition);

    bool isOk = false;
};
