/*
 * A symbol's drawing is kept in an XML tree and rebuilt from it. toXml writes the url as an
 * attribute, then one group element each for lines, arcs, circles, polylines and ellipses. The XML
 * constructor reads those groups back into a new data store. Both directions take each record's
 * fields from the definitions that registerDxfDataClasses returns. Polylines nest their vertices
 * as child elements, and the reader adds each header before its vertices.
 */
#include "symbols/DxfSymbol.h"

#include "model/ClassDefinitionBase.h"
#include "symbols/DfxDataClass.h"
#include "symbols/DxfDataClasses.h"

namespace {

XmlNode* appendElement(XmlDocument* document, XmlNode* parent, const char* name)
{
    XmlNode* element = document->allocate_node(rapidxml::node_element, name);
    parent->append_node(element);
    return element;
}

// Every child element, whatever its name: position decides what it is.
template <typename Visit>
void forEachChildElement(const XmlNode* parent, Visit visit)
{
    // A group that first_node cannot find gives no records, so a stored symbol without a group
    // simply has none of that kind.
    if (!parent)
        return;
    for (const XmlNode* child = parent->first_node(); child; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            visit(child);
}

// Each record starts as a copy of blank, so any field that readXmlProperties does not set keeps
// blank's value. add then hands the record to the data store.
template <typename Record, typename Add>
void replay(const XmlNode* parent, const ClassDefinitionBase& definition, Record blank, Add add)
{
    forEachChildElement(parent, [&](const XmlNode* child) {
        Record record = blank;
        readXmlProperties(child, &record, &definition);
        add(record);
    });
}

} // namespace

DxfSymbol::DxfSymbol(const XmlNode* element)
    : m_data(new DfxDataClass(DfxDataClass::CapAtDeclaredCount))
{
    const DxfDataClasses& classes = registerDxfDataClasses();
    m_url = QString::fromUtf8(xmlAttributeValue(element, "symbolUrl"));
    DfxDataClass& d = *m_data;
    replay(element->first_node("lines"), classes.line, DL_LineData(0, 0, 0, 0, 0, 0),
           [&d](const DL_LineData& r) { d.addLine(r); });
    replay(element->first_node("arcs"), classes.arc, DL_ArcData(0, 0, 0, 0, 0, 0),
           [&d](const DL_ArcData& r) { d.addArc(r); });
    replay(element->first_node("circles"), classes.circle, DL_CircleData(0, 0, 0, 0),
           [&d](const DL_CircleData& r) { d.addCircle(r); });
    // Within each poly element, the element's properties form the header and its child elements
    // the vertices. Both are read by position, whatever their names.
    forEachChildElement(element->first_node("polys"), [&](const XmlNode* poly) {
        DL_PolylineData header(0, 0, 0, 0);
        readXmlProperties(poly, &header, &classes.polyline);
        d.addPolyline(header);
        replay(poly, classes.vertex, DL_VertexData(), [&d](const DL_VertexData& r) { d.addVertex(r); });
    });
    replay(element->first_node("ellipses"), classes.ellipse, DL_EllipseData(0, 0, 0, 0, 0, 0, 0, 0, 0),
           [&d](const DL_EllipseData& r) { d.addEllipse(r); });
}

XmlNode* DxfSymbol::toXml(XmlDocument* document) const
{
    const DxfDataClasses& classes = registerDxfDataClasses();
    XmlNode* symbol = document->allocate_node(rapidxml::node_element, "DxfSymbol");
    symbol->append_attribute(document->allocate_attribute("symbolUrl", xmlPoolString(document, m_url.toUtf8())));
    writeVectorToXml(m_data->lines, classes.line, document, appendElement(document, symbol, "lines"));
    writeVectorToXml(m_data->arcs, classes.arc, document, appendElement(document, symbol, "arcs"));
    writeVectorToXml(m_data->circles, classes.circle, document, appendElement(document, symbol, "circles"));
    XmlNode* polys = appendElement(document, symbol, "polys");
    for (std::size_t i = 0; i < m_data->polylines.size(); ++i) {
        // The polyline element takes its name from the definition. The reader ignores that name
        // and goes only by position within polys.
        XmlNode* poly = appendElement(document, polys, classes.polyline.name.c_str());
        writeXmlProperties(poly, document, const_cast<DL_PolylineData*>(&m_data->polylines[i]), &classes.polyline);
        for (const DL_VertexData& v : m_data->vertexLists[i]) {
            XmlNode* vertex = appendElement(document, poly, "Vertex");
            writeXmlProperties(vertex, document, const_cast<DL_VertexData*>(&v), &classes.vertex);
        }
    }
    writeVectorToXml(m_data->ellipses, classes.ellipse, document, appendElement(document, symbol, "ellipses"));
    // The element is allocated from the document's pool but is not attached anywhere. The caller
    // must append it.
    return symbol;
}
