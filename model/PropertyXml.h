#pragma once

#include <QByteArray>

#include <rapidxml/rapidxml.hpp>

class ClassDefinitionBase;
class EntityBase;

using XmlDocument = rapidxml::xml_document<char>;
using XmlNode = rapidxml::xml_node<char>;

// Appends one attribute per registered property, in registration order.
void writeXmlProperties(XmlNode* element, XmlDocument* document, void* object, const ClassDefinitionBase* definition);
// Reads every property whose attribute is present; others keep their value.
void readXmlProperties(const XmlNode* element, void* object, const ClassDefinitionBase* definition);

inline void writeXmlProperties(XmlNode* element, XmlDocument* document, EntityBase* object,
                               const ClassDefinitionBase* definition)
{
    writeXmlProperties(element, document, static_cast<void*>(object), definition);
}
inline void readXmlProperties(const XmlNode* element, EntityBase* object, const ClassDefinitionBase* definition)
{
    readXmlProperties(element, static_cast<void*>(object), definition);
}

// The attribute's value as text, or an empty string when it is missing.
const char* xmlAttributeValue(const XmlNode* element, const char* name);
// Copies text into the document's pool, with its terminating zero.
char* xmlPoolString(XmlDocument* document, const QByteArray& text);
