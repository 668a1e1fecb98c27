// The wall's element in a plan file: its properties, its joints and its openings.
#include "model/HomeWall.h"

#include "model/HomeDocument.h"
#include "model/WallAttachment.h"
#include "model/WallLink.h"
#include "model/XmlEntityElement.h"

#include <QtGlobal>

XmlNode* HomeWall::toXml(XmlDocument* document)
{
    // Each link's targetId is refreshed from its target's current saveId just before writing, so
    // the saved joint names the wall by its id in this file.
    XmlNode* element = HomeEntityBase::toXml(document);
    for (WallLink* link : m_links) {
        link->targetId = link->target->saveId();
        element->append_node(link->toXml(document));
    }
    // The attachments element is written even when empty; only attachments HomeDocument accepts as
    // saveable go into it.
    XmlNode* attachments = document->allocate_node(rapidxml::node_element, "attachments");
    element->append_node(attachments);
    for (WallAttachment* attachment : m_attachments)
        if (HomeDocument::isSaveable(attachment))
            attachments->append_node(attachment->toXml(document));
    return element;
}

void HomeWall::fromXml(const XmlNode* element)
{
    HomeEntityBase::fromXml(element);
    // Older files may lack it: the ends tell the orientation.
    if (!element->first_attribute("direction")) {
        // Equal y is tested first, so a wall whose ends coincide reads as Horizontal; ends (0,1)
        // and (0,3) give Vertical.
        if (m_position1.y == m_position2.y)
            m_direction = Horizontal;
        else if (m_position1.x == m_position2.x)
            m_direction = Vertical;
        else
            m_direction = FreeAngle;
    }
    readLinks(element);
    readAttachments(element);
}

void HomeWall::readLinks(const XmlNode* element)
{
    for (const XmlNode* child = element->first_node(); child; child = child->next_sibling()) {
        if (!XmlEntityElement::hasName(child, "WallLink"))
            continue;
        auto* link = new WallLink();
        link->fromXml(child);
        // Only targetId is known here: the record is stored without addLink, so no watch is set
        // until afterLoad resolves the target.
        m_links.push_back(link);
    }
}

void HomeWall::readAttachments(const XmlNode* element)
{
    const XmlNode* list = element->first_node("attachments");
    if (!list)
        return;
    std::vector<WallAttachment*> read;
    for (const XmlNode* child = list->first_node(); child; child = child->next_sibling()) {
        // Non-element nodes are skipped; create gives null for any type other than door or window,
        // and that child is dropped.
        if (child->type() != rapidxml::node_element)
            continue;
        auto* attachment = XmlEntityElement::create<WallAttachment>(
            child, {"HomeDoor", "HomeWindow"}, "HomeWall", "attachments: only doors and windows belong there");
        if (!attachment)
            continue;
        attachment->fromXml(child);
        read.push_back(attachment);
    }
    // Attachments are added only after the whole list has been read.
    for (WallAttachment* attachment : read)
        addAttachment(attachment);
}

void HomeWall::afterLoad(const SaveIdMap& entities)
{
    // Records are moved out and re-added one by one through addLink, which also watches each
    // target; clear leaves m_links empty whatever the moved-from state.
    const std::vector<WallLink*> links = std::move(m_links);
    m_links.clear();
    for (WallLink* link : links) {
        auto it = entities.find(link->targetId);
        HomeEntityBase* entity = it == entities.end() ? nullptr : it->second;
        auto* target = entity && entity->typeId() == TypeHomeWall ? dynamic_cast<HomeWall*>(entity) : nullptr;
        // A joint is dropped when its id is unknown, names an entity that is not a wall, or names
        // this wall itself.
        if (!target || target == this) {
            qWarning("HomeWall: dropped a joint to saveId %d: no other wall has it", link->targetId);
            delete link;
            continue;
        }
        link->target = target;
        addLink(link);
    }
}
