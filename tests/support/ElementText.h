#pragma once

#include "model/EntityBase.h"

#include <rapidxml/rapidxml_print.hpp>

#include <iterator>
#include <string>
#include <vector>

// An entity's element as the file holds it: properties, joints by save id, openings.
inline std::string elementText(EntityBase* entity)
{
    XmlDocument xml;
    xml.append_node(entity->toXml(&xml));
    std::string text;
    rapidxml::print(std::back_inserter(text), xml, 0);
    return text;
}

// The elements of the entities, in their order.
template <typename Entity>
std::vector<std::string> elementTexts(const std::vector<Entity*>& entities)
{
    std::vector<std::string> texts;
    for (Entity* entity : entities)
        texts.push_back(elementText(entity));
    return texts;
}
