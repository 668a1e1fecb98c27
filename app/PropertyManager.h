#pragma once

#include "model/IPropertyManager.h"

class QPropertiesPanel;

// The "IPropertyManager" service of the program: hands the model's and the tools'
// requests to the floating properties panel once the panel has registered.
class PropertyManager : public IPropertyManager
{
public:
    // The registered service as this class, or null.
    static PropertyManager* find();

    // The panel's constructor registers it; its destructor gives null.
    void setPanel(QPropertiesPanel* panel) { m_panel = panel; }
    QPropertiesPanel* panel() const { return m_panel; }

    bool isPanelVisible() const override;
    void showFor(EntityBase* entity, Vec2 anchor) override;
    // Shows the panel whatever its auto-show flag says.
    void showPanel() override;

private:
    QPropertiesPanel* m_panel = nullptr;
};
