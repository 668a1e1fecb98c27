#pragma once

#include "model/Signal.h"

#include <functional>

// The deferred-operation queue: operations run once, in posting order, on the next tick
// of the application's timer, after the code that posted them has returned.
void postLastOp(std::function<void()> operation);
void addLastOp(const Delegate<void()>& slot);

// One tick. Operations posted while it runs wait for the next tick; a nested call (a
// modal loop inside an operation) does nothing.
void runLastOps();

// Connects a copy of every slot of source to target, in order and with its priority.
void mergePendingLastOps(Signal<void()>& target, Signal<void()>& source);
