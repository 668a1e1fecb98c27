/*
 * Deferred operations wait in one signal. While runLastOps emits it, addLastOp puts new ones in a
 * second signal, which is copied into the first when the run ends.
 */
#include "app/LastOps.h"

namespace {

Signal<void()> lastOps;
Signal<void()> pendingLastOps;
bool lastOpsRunning = false;

} // namespace

void postLastOp(std::function<void()> operation)
{
    addLastOp(Delegate<void()>::fromFunction(std::move(operation)));
}

void addLastOp(const Delegate<void()>& slot)
{
    Signal<void()>& queue = lastOpsRunning ? pendingLastOps : lastOps;
    queue.addSlot(slot, 0.5f);
}

void runLastOps()
{
    if (lastOpsRunning)
        return;
    lastOpsRunning = true;
    lastOps.emit();
    lastOpsRunning = false;
    // Cleared after the run so that an emitted operation does not run again on the next tick.
    lastOps.clear();
    mergePendingLastOps(lastOps, pendingLastOps);
    pendingLastOps.clear();
}

void mergePendingLastOps(Signal<void()>& target, Signal<void()>& source)
{
    source.copySlotsTo(target);
}
