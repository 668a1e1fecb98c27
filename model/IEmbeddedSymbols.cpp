/*
 * Looks up the symbol library under its "ISymbolManager" registration on every call, without
 * caching.
 */
#include "model/IEmbeddedSymbols.h"

#include "model/ServiceRegistry.h"

IEmbeddedSymbols* IEmbeddedSymbols::find()
{
    return findService<IEmbeddedSymbols>("ISymbolManager");
}
