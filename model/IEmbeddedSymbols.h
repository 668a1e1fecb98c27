#pragma once

#include "model/PropertyXml.h"

// What the plan file needs of the symbol library: the imported symbols travel inside
// the document. The library implements it, so the model need not link to it.
class IEmbeddedSymbols
{
public:
    // The symbol library's, or null while none is registered.
    static IEmbeddedSymbols* find();

    // Replaces the imported symbols by those of an "embedSymbols" element; null means none.
    virtual void loadEmbeddedSymbols(const XmlNode* node) = 0;
    virtual void saveEmbeddedSymbols(XmlNode* node, XmlDocument* document) const = 0;

protected:
    ~IEmbeddedSymbols() = default;
};
