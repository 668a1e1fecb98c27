/*
 * Matches element nodes by exact name and creates the registered class that an allowed name refers
 * to. When the result is unusable, it logs a line and destroys whatever was created. createAllowed
 * looks up a definition only for a listed name, and skip cleans up after it.
 */
#include "model/XmlEntityElement.h"

#include "model/ClassDefinitionBase.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <string>

namespace XmlEntityElement {

bool hasName(const XmlNode* node, const char* name)
{
    // Lengths are compared first so that memcmp stays within both names, since RapidXml node names
    // need not be zero-terminated.
    return node->type() == rapidxml::node_element && node->name_size() == std::strlen(name)
        && std::memcmp(node->name(), name, node->name_size()) == 0;
}

EntityBase* createAllowed(const XmlNode* element, std::initializer_list<const char*> allowed)
{
    const bool listed =
        std::any_of(allowed.begin(), allowed.end(), [element](const char* name) { return hasName(element, name); });
    const ClassDefinitionBase* definition =
        listed ? findClassDefinition(std::string(element->name(), element->name_size())) : nullptr;
    return definition ? definition->create() : nullptr;
}

void skip(const XmlNode* element, EntityBase* created, const char* owner, const char* place)
{
    qWarning("%s: skipped \"%.*s\" under %s", owner, int(element->name_size()), element->name(), place);
    if (created)
        created->destroy();
}

} // namespace XmlEntityElement
