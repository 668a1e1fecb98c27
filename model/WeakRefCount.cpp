/*
 * Deletes the shared record when its last holder calls release.
 */
#include "model/WeakRefCount.h"

void WeakRefCount::release()
{
    if (--refs == 0)
        delete this;
}
