/*
 * Forces SymbolDefine's function-local class definition to be constructed.
 */
#include "symbols/SymbolClasses.h"

#include "symbols/SymbolDefine.h"

void registerSymbolClasses()
{
    SymbolDefine::staticDefinition();
}
