// Furniture: one block per symbol in use, one reference per object.
#include "symbols/DxfExporter.h"

std::string DxfExporter::blockNameOf(DxfSymbol*) const
{
    return std::string();
}

void DxfExporter::writeSymbolBlock(DxfSymbol*)
{
}
