/*
 * Default behaviour for every entity: it ends through a signal, offers no interfaces, and reads
 * and writes XML through the registered properties of its class definition.
 */
#include "model/EntityBase.h"

#include "model/ClassDefinitionBase.h"

void EntityBase::destroy()
{
    // Listeners run while the entity is still whole.
    destroyed.emit(this);
    destroyed.clear();
    delete this;
}

void* EntityBase::queryInterface(int)
{
    return nullptr;
}

XmlNode* EntityBase::toXml(XmlDocument* document)
{
    XmlNode* element = document->allocate_node(rapidxml::node_element, className());
    writeXmlProperties(element, document, this, classDefinition());
    return element;
}

void EntityBase::fromXml(const XmlNode* element)
{
    readXmlProperties(element, this, classDefinition());
}
