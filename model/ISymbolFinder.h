#pragma once

#include "model/IService.h"

#include <QString>

class PlanSymbol;

// The symbol library as the plan model needs it when a file is read; the library
// itself (ISymbolManager) implements it and is registered as "ISymbolManager".
class ISymbolFinder : public IService
{
public:
    // The registered library, or null while none is registered.
    static ISymbolFinder* find();

    // The first library symbol, built-in or embedded, with exactly this url; or null.
    virtual PlanSymbol* findSymbol(const QString& url) const = 0;
};
