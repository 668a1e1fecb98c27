#pragma once

// The crash message is shown by the program re-executed with a marker in its
// environment, since the crashing process can no longer run a window.
bool isCrashNoticeProcess();
int showCrashNotice(int& argc, char** argv);
