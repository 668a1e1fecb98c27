#pragma once

#include "model/EntityBase.h"

#include <rapidxml/rapidxml_print.hpp>

#include <iterator>
#include <string>

// An entity's element as the file holds it: properties, joints by save id, openings.
inline std::string elementText(EntityBase* entity)
{
    XmlDocument xml;
    xml.append_node(entity->toXml(&xml));
    std::string text;
    rapidxml::print(std::back_inserter(text), xml, 0);
    return text;
}
