/*
 * Drops one reference. The object deletes itself on the last release, so it must live on the heap.
 */
#include "symbols/WeakRefCount.h"

void WeakRefCount::release()
{
    if (--refs == 0)
        delete this;
}
