/*
 * Groups child commands under one undo step; it owns them, ignores null additions and deletes them
 * along with itself.
 */
#include "model/MultipleCommand.h"

MultipleCommand::~MultipleCommand()
{
    for (ICommand* child : m_children)
        delete child;
}

void MultipleCommand::add(ICommand* command)
{
    if (command)
        m_children.push_back(command);
}

void MultipleCommand::undo()
{
    for (ICommand* child : m_children)
        child->undo();
}

void MultipleCommand::redo()
{
    for (ICommand* child : m_children)
        child->redo();
}
