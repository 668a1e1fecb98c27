/*
 * Owns the undo and redo stacks of ICommand pointers. push adds to the done stack and empties the
 * redo stack; undo and redo run one command and then move it to the other stack. These three emit
 * changed even when the stack is empty, while clear and dropLastDone do not. Commands are deleted
 * when dropped, cleared or discarded from the redo stack.
 */
#include "model/ICommandManager.h"

#include "model/ICommand.h"
#include "model/ServiceRegistry.h"

ICommandManager* ICommandManager::find()
{
    static ICommandManager* service = nullptr;
    if (!service)
        service = findService<ICommandManager>("ICommandManager");
    return service;
}

ICommandManager::~ICommandManager()
{
    clear();
}

void ICommandManager::deleteAll(std::vector<ICommand*>& commands)
{
    // Taken out first: deleting a command may destroy entities whose slots look at the stacks.
    std::vector<ICommand*> doomed;
    doomed.swap(commands);
    for (ICommand* command : doomed)
        delete command;
}

void ICommandManager::push(ICommand* command)
{
    if (!command)
        return;
    m_done.push_back(command);
    deleteAll(m_redo);
    changed.emit();
}

void ICommandManager::undo()
{
    if (!m_done.empty()) {
        ICommand* command = m_done.back();
        m_done.pop_back();
        // The command is undone before it moves, so the stacks change only after it returns.
        command->undo();
        m_redo.push_back(command);
    }
    changed.emit();
}

void ICommandManager::redo()
{
    if (!m_redo.empty()) {
        ICommand* command = m_redo.back();
        m_redo.pop_back();
        command->redo();
        m_done.push_back(command);
    }
    changed.emit();
}

void ICommandManager::dropLastDone()
{
    if (m_done.empty())
        return;
    ICommand* command = m_done.back();
    m_done.pop_back();
    // Deleted without undo, so whatever it changed stays as it is.
    delete command;
}

void ICommandManager::clear()
{
    deleteAll(m_redo);
    deleteAll(m_done);
}
