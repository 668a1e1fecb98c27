/*
 * Defines SymbolDefine's persistent class: four named properties bound to its fields, ownership of
 * its DXF drawing, and XML output that appends the drawing after the base entity's element.
 */
#include "symbols/SymbolDefine.h"

#include "symbols/DxfSymbol.h"

const ClassDefinition<SymbolDefine>& SymbolDefine::staticDefinition()
{
    // A function-local static, built once on the first call and shared by every later call.
    static const ClassDefinition<SymbolDefine> definition("SymbolDefine");
    return definition;
}

void SymbolDefine::registerProperties(ClassDefinitionBase& definition)
{
    definition.addStringProperty("title", &SymbolDefine::m_title);
    definition.addStringProperty("file", &SymbolDefine::m_file);
    definition.addFloatProperty("iconScale", &SymbolDefine::m_iconScale);
    definition.addBoolProperty("isEmbed", &SymbolDefine::m_isEmbed);
}

SymbolDefine::~SymbolDefine()
{
    delete m_dxfSymbol;
}

void SymbolDefine::setDxfSymbol(DxfSymbol* symbol)
{
    // Setting the held drawing again must not delete it; otherwise the member would point to freed
    // memory.
    if (symbol == m_dxfSymbol)
        return;
    delete m_dxfSymbol;
    m_dxfSymbol = symbol;
}

XmlNode* SymbolDefine::toXml(XmlDocument* document)
{
    XmlNode* element = EntityBase::toXml(document);
    if (m_dxfSymbol)
        element->append_node(m_dxfSymbol->toXml(document));
    return element;
}
