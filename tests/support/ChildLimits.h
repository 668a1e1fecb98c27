#pragma once

// For a test row run in a forked child: a read that blocks or loops is ended by an alarm
// after a minute, one that allocates without end by a memory limit (not under the
// address sanitizer, which reserves far more), so the row fails instead of hanging.
void limitThisChild();
