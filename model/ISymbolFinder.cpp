/*
 * Finds the symbol library under "ISymbolManager" and keeps the first non-null lookup for later
 * calls.
 */
#include "model/ISymbolFinder.h"

#include "model/ServiceRegistry.h"

ISymbolFinder* ISymbolFinder::find()
{
    static ISymbolFinder* service = nullptr;
    if (!service)
        service = findService<ISymbolFinder>("ISymbolManager");
    return service;
}
