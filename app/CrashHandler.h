#pragma once

#include <cstddef>
#include <ctime>

// Crash handling for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT, stack overflow
// included: a text report "KAVU_<date>-<time>_<version>.dmp" in the current folder, the
// launcher started with "updmp <report>", the crash message on standard error and in a
// message box shown by a fresh process, then death by the same signal.
void installCrashHandler();

// The launcher's absolute path (the default is beside the program); not absolute: none.
void setCrashLauncherPath(const char* path);
// The message box process; tests switch it off.
void setCrashNoticeEnabled(bool enabled);
// The program started to show the message: this one unless a test names a stand-in.
void setCrashNoticeProgram(const char* path);

extern const char crashMessage[];
// Set in the environment of the process that shows the crash message.
extern const char crashNoticeVariable[];

// Async-signal-safe pieces of the handler.
constexpr std::size_t dumpNameCapacity = 64;
// Fills name (dumpNameCapacity bytes) from the local time and the version.
void formatDumpName(const std::tm& time, const char* version, char* name);
// Calendar fields of a count of seconds since 1970-01-01 00:00:00, without any time zone.
void splitEpochSeconds(long long seconds, std::tm& time);
