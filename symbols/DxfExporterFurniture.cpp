// Furniture: one block per symbol in use, one reference per object.
#include "symbols/DxfExporter.h"

#include "model/HomeObject.h"
#include "symbols/DxfSymbol.h"

#include <dl_dxf.h>

#include <algorithm>
#include <set>

namespace {

std::string upperCase(std::string name)
{
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return name;
}

} // namespace

void DxfExporter::assignBlockNames(const std::vector<DxfSymbol*>& symbols)
{
    // dxflib writes no block without a name, and two blocks of one name are one to a CAD
    // reader, which ignores case: a file may hold a symbol without a url, or urls that
    // differ only in case or in characters that become "_".
    std::set<std::string> used;
    blockNames.clear();
    for (DxfSymbol* symbol : symbols) {
        const std::string safe = safeBlockName(symbol->blockName());
        const std::string base = safe.empty() ? std::string("symbol") : safe;
        std::string name = base;
        for (int n = 2; !used.insert(upperCase(name)).second; ++n)
            name = base + "_" + std::to_string(n);
        blockNames[symbol] = name;
    }
}

std::string DxfExporter::blockNameOf(DxfSymbol* symbol) const
{
    const auto it = blockNames.find(symbol);
    return it != blockNames.end() ? it->second : safeBlockName(symbol->blockName());
}

std::vector<DxfSymbol*> DxfExporter::symbolsInUse(const std::list<HomeEntityBase*>& entities)
{
    // In order of first use, so that the same plan gives the same drawing.
    std::vector<DxfSymbol*> symbols;
    for (HomeEntityBase* entity : entities) {
        if (entity->typeId() != TypeHomeObject)
            continue;
        auto* symbol = dynamic_cast<DxfSymbol*>(static_cast<HomeObject*>(entity)->symbol());
        if (symbol && std::find(symbols.begin(), symbols.end(), symbol) == symbols.end())
            symbols.push_back(symbol);
    }
    return symbols;
}

void DxfExporter::writeInsert(HomeObject* object)
{
    auto* symbol = dynamic_cast<DxfSymbol*>(object->symbol());
    if (!symbol)
        return;
    const Vec2 scale = object->scale();
    const float angle = object->rotation();
    const Vec2 half = symbol->extent() * 0.5f * scale;
    // The symbol's centre lands on the object's position; y is mirrored, so the turn is -angle.
    const Vec2 insertion = toDxfPoint(object->position()) - Vec2::fromAngle(angle).toLocal(half);
    dxf->writeInsert(*dw,
                     DL_InsertData(blockNameOf(symbol), insertion.x, insertion.y, 0.0, scale.x, scale.y, 1.0, -angle,
                                   1, 1, 1.0, 1.0),
                     DL_Attributes(objectLayer, 0, -1, lineType, 1.0));
}
