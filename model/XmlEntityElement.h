#pragma once

#include "model/EntityBase.h"
#include "model/PropertyXml.h"

#include <initializer_list>

// Plan elements read by name: the document's entities and a wall's openings.
namespace XmlEntityElement {

// An element node named exactly `name`.
bool hasName(const XmlNode* node, const char* name);

// The registered class the element names, created, when the name is one of `allowed`;
// otherwise null.
EntityBase* createAllowed(const XmlNode* element, std::initializer_list<const char*> allowed);
// Logs "<owner>: skipped "<element name>" under <place>" and destroys what was created.
void skip(const XmlNode* element, EntityBase* created, const char* owner, const char* place);

// The entity the element names, when the name is allowed and the class is a T;
// otherwise null, after a log line. Properties are not read yet.
template <typename T>
T* create(const XmlNode* element, std::initializer_list<const char*> allowed, const char* owner, const char* place)
{
    EntityBase* created = createAllowed(element, allowed);
    if (auto* entity = dynamic_cast<T*>(created))
        return entity;
    skip(element, created, owner, place);
    return nullptr;
}

} // namespace XmlEntityElement
