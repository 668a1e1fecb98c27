#pragma once

#include "model/ICommand.h"

class HomeEntityBase;

// Restores the z offset an entity had before it was brought to the top or sent to the bottom.
class EntityZOffsetCommand : public ICommand
{
public:
    explicit EntityZOffsetCommand(HomeEntityBase* entity);

    void undo() override { swap(); }
    void redo() override { swap(); }

private:
    void swap();

    HomeEntityBase* m_entity;
    float m_zOffset;
};
