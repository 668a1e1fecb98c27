/*
 * Registers the model classes first, then the symbol classes, then the test property entity's
 * definition.
 */
#include "app/ClassRegistration.h"

#include "app/TestPropEntity.h"
#include "model/ModelClasses.h"
#include "symbols/SymbolClasses.h"

void registerAllClasses()
{
    registerModelClasses();
    registerSymbolClasses();
    TestPropEntity::staticDefinition();
}
