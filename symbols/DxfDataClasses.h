#pragma once

#include "model/PropertyXml.h"

#include <vector>

class ClassDefinitionBase;

// The stored fields of dxflib's records, as class definitions for the property XML.
struct DxfDataClasses
{
    const ClassDefinitionBase& line;
    const ClassDefinitionBase& arc;
    const ClassDefinitionBase& circle;
    const ClassDefinitionBase& polyline;
    const ClassDefinitionBase& vertex;
    const ClassDefinitionBase& ellipse;
};

// Builds and registers the six definitions on the first call.
const DxfDataClasses& registerDxfDataClasses();

// One element per record, named after the definition, under parent.
template <typename Record>
void writeVectorToXml(const std::vector<Record>& records, const ClassDefinitionBase& definition,
                      XmlDocument* document, XmlNode* parent);
