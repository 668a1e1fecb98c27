#pragma once

#include "model/EntityActivationCommand.h"

// The deletion of an entity, made by deactivating it: undo activates it again.
class DeleteEntityCommand : public EntityActivationCommand
{
public:
    explicit DeleteEntityCommand(HomeEntityBase* entity) : EntityActivationCommand(entity) {}

    void undo() override { setEntityActive(true); }
    void redo() override { setEntityActive(false); }
};
