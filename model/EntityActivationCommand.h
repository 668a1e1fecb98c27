#pragma once

#include "model/ICommand.h"

class EntityGuard;
class HomeEntityBase;

// Shared by the creation and deletion commands: they switch the entity's active flag
// instead of freeing it, and destroy it when they are deleted while it is inactive.
// The entity is watched, so one destroyed by other means is left alone.
class EntityActivationCommand : public ICommand
{
public:
    ~EntityActivationCommand() override;
    EntityActivationCommand(const EntityActivationCommand&) = delete;
    EntityActivationCommand& operator=(const EntityActivationCommand&) = delete;

    HomeEntityBase* entity() const { return m_entity; }

protected:
    explicit EntityActivationCommand(HomeEntityBase* entity);
    void setEntityActive(bool active);

private:
    HomeEntityBase* m_entity;
    EntityGuard* m_guard;
};
