/*
 * Describes the stored fields of dxflib's six record types as property definitions, builds and
 * registers them once, and writes record vectors as XML elements through those definitions. Each
 * builder names its definition after the record type and binds every attribute name to a member
 * pointer, so reading and writing share one mapping.
 */
#include "symbols/DxfDataClasses.h"

#include "model/ClassDefinition.h"

#include <dl_entities.h>

namespace {

ExternalClassDefinition* lineDefinition()
{
    // The type name becomes the element name that writeVectorToXml gives each record.
    auto* d = new ExternalClassDefinition("DL_LineData");
    d->addDoubleProperty("x1", &DL_LineData::x1);
    d->addDoubleProperty("y1", &DL_LineData::y1);
    d->addDoubleProperty("x2", &DL_LineData::x2);
    d->addDoubleProperty("y2", &DL_LineData::y2);
    return d;
}

ExternalClassDefinition* arcDefinition()
{
    auto* d = new ExternalClassDefinition("DL_ArcData");
    d->addDoubleProperty("cx", &DL_ArcData::cx);
    d->addDoubleProperty("cy", &DL_ArcData::cy);
    d->addDoubleProperty("radius", &DL_ArcData::radius);
    d->addDoubleProperty("angle1", &DL_ArcData::angle1);
    d->addDoubleProperty("angle2", &DL_ArcData::angle2);
    return d;
}

ExternalClassDefinition* circleDefinition()
{
    auto* d = new ExternalClassDefinition("DL_CircleData");
    d->addDoubleProperty("cx", &DL_CircleData::cx);
    d->addDoubleProperty("cy", &DL_CircleData::cy);
    d->addDoubleProperty("radius", &DL_CircleData::radius);
    return d;
}

ExternalClassDefinition* polylineDefinition()
{
    auto* d = new ExternalClassDefinition("DL_PolylineData");
    d->addIntProperty("flags", &DL_PolylineData::flags);
    // A stored polyline's vertices can be capped at this count when it is read back.
    d->addUIntProperty("number", &DL_PolylineData::number);
    return d;
}

ExternalClassDefinition* vertexDefinition()
{
    auto* d = new ExternalClassDefinition("DL_VertexData");
    d->addDoubleProperty("x", &DL_VertexData::x);
    d->addDoubleProperty("y", &DL_VertexData::y);
    return d;
}

ExternalClassDefinition* ellipseDefinition()
{
    auto* d = new ExternalClassDefinition("DL_EllipseData");
    d->addDoubleProperty("cx", &DL_EllipseData::cx);
    d->addDoubleProperty("cy", &DL_EllipseData::cy);
    d->addDoubleProperty("mx", &DL_EllipseData::mx);
    d->addDoubleProperty("my", &DL_EllipseData::my);
    d->addDoubleProperty("ratio", &DL_EllipseData::ratio);
    d->addDoubleProperty("angle1", &DL_EllipseData::angle1);
    d->addDoubleProperty("angle2", &DL_EllipseData::angle2);
    return d;
}

DxfDataClasses* buildAndRegister()
{
    // Registered in this order; the registry keeps them for the whole run.
    auto* classes = new DxfDataClasses{*lineDefinition(), *arcDefinition(), *circleDefinition(),
                                       *polylineDefinition(), *vertexDefinition(), *ellipseDefinition()};
    for (const ClassDefinitionBase* d : {&classes->line, &classes->arc, &classes->circle, &classes->polyline,
                                         &classes->vertex, &classes->ellipse})
        registerClassDefinition(const_cast<ClassDefinitionBase*>(d));
    return classes;
}

} // namespace

const DxfDataClasses& registerDxfDataClasses()
{
    // A function-local static is initialised once, even with concurrent first callers; later calls
    // return the same set.
    static const DxfDataClasses* classes = buildAndRegister();
    return *classes;
}

template <typename Record>
void writeVectorToXml(const std::vector<Record>& records, const ClassDefinitionBase& definition,
                      XmlDocument* document, XmlNode* parent)
{
    for (const Record& record : records) {
        // RapidXml keeps this name pointer without copying it, so the definition must outlive the
        // document.
        XmlNode* element = document->allocate_node(rapidxml::node_element, definition.name.c_str());
        // writeXmlProperties takes a non-const pointer, so the const record is cast for it.
        writeXmlProperties(element, document, const_cast<Record*>(&record), &definition);
        parent->append_node(element);
    }
}

// The template is defined only here, so these four instantiations are the only record types other
// files can link against.
template void writeVectorToXml(const std::vector<DL_LineData>&, const ClassDefinitionBase&, XmlDocument*, XmlNode*);
template void writeVectorToXml(const std::vector<DL_ArcData>&, const ClassDefinitionBase&, XmlDocument*, XmlNode*);
template void writeVectorToXml(const std::vector<DL_CircleData>&, const ClassDefinitionBase&, XmlDocument*, XmlNode*);
template void writeVectorToXml(const std::vector<DL_EllipseData>&, const ClassDefinitionBase&, XmlDocument*, XmlNode*);
