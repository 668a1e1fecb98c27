#pragma once

#include "model/ICommand.h"

#include <vector>

// One undo step made of several commands; undo, redo and deletion all run first to last.
class MultipleCommand : public ICommand
{
public:
    MultipleCommand() = default;
    ~MultipleCommand() override;
    MultipleCommand(const MultipleCommand&) = delete;
    MultipleCommand& operator=(const MultipleCommand&) = delete;

    // Takes ownership.
    void add(ICommand* command);
    const std::vector<ICommand*>& children() const { return m_children; }

    void undo() override;
    void redo() override;

private:
    std::vector<ICommand*> m_children;
};
