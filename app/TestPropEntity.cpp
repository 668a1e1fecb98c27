/*
 * Gives TestPropEntity one shared class definition, made at first use, and registers its single
 * bool field as the property isOk.
 */
#include "app/TestPropEntity.h"

const ClassDefinition<TestPropEntity>& TestPropEntity::staticDefinition()
{
    static const ClassDefinition<TestPropEntity> definition("TestPropEntity");
    return definition;
}

void TestPropEntity::registerProperties(ClassDefinitionBase& definition)
{
    definition.addBoolProperty("isOk", &TestPropEntity::isOk);
}
