#pragma once

// An undoable change, recorded after it was applied.
class ICommand
{
public:
    virtual ~ICommand() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;
};
