/*
 * Forwards property requests to the registered panel and does nothing while no panel is
 * registered. find looks the service up under its interface name.
 */
#include "app/PropertyManager.h"

#include "app/QPropertiesPanel.h"
#include "model/ServiceRegistry.h"

PropertyManager* PropertyManager::find()
{
    return findService<PropertyManager>("IPropertyManager");
}

bool PropertyManager::isPanelVisible() const
{
    return m_panel && m_panel->isAutoShow();
}

void PropertyManager::showFor(EntityBase* entity, Vec2 anchor)
{
    if (m_panel)
        m_panel->showFor(entity, anchor);
}

void PropertyManager::showPanel()
{
    if (m_panel)
        m_panel->show();
}
