// Furniture: one block per symbol in use, one reference per object.
#include "symbols/DxfExporter.h"

#include "symbols/DxfSymbol.h"

#include <dl_dxf.h>

std::string DxfExporter::blockNameOf(DxfSymbol* symbol) const
{
    return safeBlockName(symbol->blockName());
}
