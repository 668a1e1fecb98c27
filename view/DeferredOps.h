#pragma once

#include <functional>

// The view's road to the application's deferred-operation queue (the 50 ms tick).
// The view library cannot see the application, so the application installs its
// queue here at start-up; tests install their own.
class DeferredOps
{
public:
    using Operation = std::function<void()>;
    using Poster = std::function<void(Operation)>;

    static void install(Poster poster);
    // Queues the operation for the next tick; warns and drops it when no queue is installed.
    static void post(Operation operation);
};
