#pragma once

#include "model/EntityActivationCommand.h"

// The creation of an entity: undo deactivates it, redo activates it again.
class CreateEntityCommand : public EntityActivationCommand
{
public:
    explicit CreateEntityCommand(HomeEntityBase* entity) : EntityActivationCommand(entity) {}

    void undo() override { setEntityActive(false); }
    void redo() override { setEntityActive(true); }
};
