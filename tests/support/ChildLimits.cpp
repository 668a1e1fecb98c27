/*
 * Caps a forked test child at 60 seconds and, unsanitized, 8 GiB.
 */
#include "support/ChildLimits.h"

#include <sys/resource.h>
#include <unistd.h>

void limitThisChild()
{
    alarm(60);
#ifndef __SANITIZE_ADDRESS__
    const rlimit memory{rlim_t(8) << 30, rlim_t(8) << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
}
