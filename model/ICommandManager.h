#pragma once

#include "model/IService.h"
#include "model/Signal.h"

#include <vector>

class ICommand;

// The undo and redo stacks of already-applied commands; it owns every command on them.
class ICommandManager : public IService
{
public:
    ICommandManager() = default;
    ~ICommandManager() override;
    ICommandManager(const ICommandManager&) = delete;
    ICommandManager& operator=(const ICommandManager&) = delete;

    // The registered service, or null while none is registered.
    static ICommandManager* find();

    // Takes a command whose change is already made; discards every redoable command.
    void push(ICommand* command);
    void undo();
    void redo();
    // Deletes every command (redo stack first) without emitting changed.
    void clear();
    // Deletes the last done command without undoing it, for a step whose change has come
    // back to where it began; emits nothing.
    void dropLastDone();
    // For a change folded into the command on top, or one made outside the undo stacks
    // (an imported or removed symbol): emits changed like a push, so the document is
    // marked modified.
    void notifyChanged() { changed.emit(); }

    const std::vector<ICommand*>& doneCommands() const { return m_done; }
    const std::vector<ICommand*>& redoCommands() const { return m_redo; }

    Signal<void()> changed;

private:
    static void deleteAll(std::vector<ICommand*>& commands);

    std::vector<ICommand*> m_done;
    std::vector<ICommand*> m_redo;
};
