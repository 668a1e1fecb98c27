#pragma once

#include "model/IService.h"
#include "model/Vec2.h"

class EntityBase;

// What the model and the tools need of the floating properties panel. The panel
// lives in the application; callers tolerate its absence (find() answers null).
class IPropertyManager : public IService
{
public:
    // The registered service, or null while none is registered.
    static IPropertyManager* find();

    // Whether the panel shows itself when an entity is given (its auto-show flag).
    virtual bool isPanelVisible() const = 0;
    // Shows the editor of the entity next to the anchor, or clears the panel for null.
    virtual void showFor(EntityBase* entity, Vec2 anchor) = 0;
    virtual void showPanel() = 0;
};
