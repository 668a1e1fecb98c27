/*
 * Builds WallLink's class definition once, on first use, and registers its three integer
 * properties. The target pointer and followRun are not registered.
 */
#include "model/WallLink.h"

const ClassDefinition<WallLink>& WallLink::staticDefinition()
{
    static const ClassDefinition<WallLink> definition("WallLink");
    return definition;
}

void WallLink::registerProperties(ClassDefinitionBase& definition)
{
    definition.addIntProperty("selfComponent", &WallLink::selfComponent);
    definition.addIntProperty("targetComponent", &WallLink::targetComponent);
    definition.addIntProperty("targetId", &WallLink::targetId);
}
